#include "grammar/Symbols.h"

#include <cassert>

#include "text/Text.h"

namespace Orvane {

SymbolTable::SymbolTable() {
  Intern("");
  Intern("#");
  Intern("$");
}

SymbolId SymbolTable::Intern(std::string_view text) {
  const int pos = names_.Find(text);
  if (pos > 0) return pos - 1;
  names_.Append(std::string(text));
  facts_.push_back(Facts{-1, -1, Orvane::IsTerminal(text)});
  return static_cast<SymbolId>(facts_.size() - 1);
}

SymbolId SymbolTable::Find(std::string_view text) const {
  const int pos = names_.Find(text);
  return pos > 0 ? pos - 1 : kNone;
}

void SymbolTable::AddRow(SymbolId id) {
  assert(Row(id) < 0);
  facts_[Index(id)].Row = static_cast<std::int32_t>(rows_.size());
  rows_.push_back(id);
}

void SymbolTable::AddColumn(SymbolId id) {
  assert(Column(id) < 0);
  facts_[Index(id)].Column = static_cast<std::int32_t>(columns_.size());
  columns_.push_back(id);
}

bool SymbolSet::Insert(SymbolId id) {
  assert(id >= 0);
  const auto i = static_cast<size_t>(id);
  if (i / 64 >= bits_.size()) bits_.resize(i / 64 + 1, 0);
  std::uint64_t& word = bits_[i / 64];
  const std::uint64_t bit = std::uint64_t{1} << (i % 64);
  if ((word & bit) != 0) return false;
  word |= bit;
  members_.push_back(id);
  return true;
}

}  // namespace Orvane
