/*
 * Numbers grammar symbols and gives them table rows and columns; ids interleave two separately
 * counted lists, so an id's parity tells which list holds it.
 */
#include "grammar/Symbols.h"

#include <algorithm>
#include <cassert>

#include "text/Text.h"

namespace Orvane {

SymbolTable::SymbolTable() {
  // In the order that gives each its fixed id.
  Intern("#");
  Intern("");
  Intern("$");
}

SymbolId SymbolTable::Intern(std::string_view text) {
  const int part = Orvane::IsTerminal(text) ? 0 : 1;
  Numbering& numbering = parts_[part];
  int pos = numbering.Names.Find(text);
  if (pos < 0) {
    numbering.Names.Append(std::string(text));
    numbering.Facts.emplace_back();
    pos = numbering.Names.Count();
  }
  // Positions count from 1: the third name of part 0 gets 2 * (3 - 1) + 0 = 4.
  return static_cast<SymbolId>(2 * (pos - 1) + part);
}

SymbolId SymbolTable::Find(std::string_view text) const {
  const int part = Orvane::IsTerminal(text) ? 0 : 1;
  const int pos = parts_[part].Names.Find(text);
  return pos > 0 ? static_cast<SymbolId>(2 * (pos - 1) + part) : kNone;
}

size_t SymbolTable::IdLimit() const {
  // Three terminals and one other symbol give max(6, 3) = 6, above the ids 4 and 1.
  return std::max(2 * parts_[0].Facts.size(), 2 * parts_[1].Facts.size() + 1);
}

void SymbolTable::AddRow(SymbolId id) {
  // A second row would leave the earlier rows_ entry behind.
  assert(Row(id) < 0);
  Facts(id).Row = static_cast<std::int32_t>(rows_.size());
  rows_.push_back(id);
}

void SymbolTable::AddColumn(SymbolId id) {
  assert(Column(id) < 0);
  Facts(id).Column = static_cast<std::int32_t>(columns_.size());
  columns_.push_back(id);
}

}  // namespace Orvane
