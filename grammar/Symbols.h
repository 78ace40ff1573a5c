#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/SymbolList.h"

namespace Orvane {

// A grammar symbol as a small integer. Symbols whose text makes them terminals (IsTerminal) have
// even ids, numbered 0, 2, 4, ... in order of first use, every other symbol odd ones: the members
// of FIRST and FOLLOW sets, which are all terminals, "#" and "$", then number densely as id / 2,
// however many nonterminals the grammar has.
using SymbolId = std::int32_t;

// Every text a grammar uses, numbered once as the rules are read, with what the analysis asks of
// it: whether it is a terminal by its text, its table row if it is in Nonterminals, its column
// if it is in Terminals. A text that heads a line without starting with A to Z is both a row and,
// where a right side uses it, a terminal with a column; its id is one.
class SymbolTable {
 public:
  static constexpr SymbolId kNone = -1;
  static constexpr SymbolId kHash = 0;   // "#": alone, the empty right side
  static constexpr SymbolId kEmpty = 1;  // the empty symbol that an empty alternative leaves
  static constexpr SymbolId kEnd = 2;    // "$": the end marker, the bottom of the parse stack

  SymbolTable();

  SymbolId Intern(std::string_view text);
  // The id of text, or kNone when the grammar never used it.
  SymbolId Find(std::string_view text) const;
  const std::string& Name(SymbolId id) const { return Part(id).Names.At(Index(id) + 1); }
  // True when id names a symbol of this table.
  bool Has(SymbolId id) const { return id >= 0 && Index(id) < Part(id).Facts.size(); }
  // Every id is below this; some below it may name no symbol.
  size_t IdLimit() const;
  // Calls visit(id) for every symbol.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (int part = 0; part < 2; ++part) {
      for (size_t i = 0; i < parts_[part].Facts.size(); ++i) {
        visit(static_cast<SymbolId>(2 * i + static_cast<size_t>(part)));
      }
    }
  }

  static bool IsTerminal(SymbolId id) { return id >= 0 && (id & 1) == 0; }
  // Row in the table (position in Nonterminals - 1), or -1.
  std::int32_t Row(SymbolId id) const { return Facts(id).Row; }
  // Column in the table (position in Terminals - 1), or -1. The end marker's own column, after
  // the last terminal, belongs to no id: "$" written on a right side is a terminal of its own.
  std::int32_t Column(SymbolId id) const { return Facts(id).Column; }
  // The symbols of the rows and columns, in table order.
  SymbolId RowSymbol(size_t row) const { return rows_[row]; }
  SymbolId ColumnSymbol(size_t column) const { return columns_[column]; }
  size_t Rows() const { return rows_.size(); }
  size_t Columns() const { return columns_.size(); }

  void AddRow(SymbolId id);
  void AddColumn(SymbolId id);

 private:
  struct SymbolFacts {
    std::int32_t Row = -1;
    std::int32_t Column = -1;
  };
  struct Numbering {
    SymbolList Names{0};  // indexed from the first name on: it is asked for every token
    std::vector<SymbolFacts> Facts;
  };
  static size_t Index(SymbolId id) { return static_cast<size_t>(id) >> 1; }
  const Numbering& Part(SymbolId id) const { return parts_[id & 1]; }
  const SymbolFacts& Facts(SymbolId id) const { return Part(id).Facts[Index(id)]; }
  SymbolFacts& Facts(SymbolId id) { return parts_[id & 1].Facts[Index(id)]; }

  Numbering parts_[2];  // terminals, then the others
  std::vector<SymbolId> rows_;
  std::vector<SymbolId> columns_;
};

// A set of terminals, "#" and "$" that keeps the order of insertion: the members in a vector,
// and one bit per member number (id / 2) to answer membership in O(1) without hashing a text.
class SymbolSet {
 public:
  // Appends id when it is absent; true when it did. Inline: the set computations call it for
  // every member they carry over.
  bool Insert(SymbolId id) {
    assert(SymbolTable::IsTerminal(id));  // only terminals, "#" and "$" are ever members
    const auto i = static_cast<size_t>(id) >> 1;
    if (i / 64 >= bits_.size()) bits_.resize(i / 64 + 1, 0);
    std::uint64_t& word = bits_[i / 64];
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if ((word & bit) != 0) return false;
    word |= bit;
    members_.push_back(id);
    return true;
  }
  bool Contains(SymbolId id) const {
    if (!SymbolTable::IsTerminal(id)) return false;
    const auto i = static_cast<size_t>(id) >> 1;
    return i / 64 < bits_.size() && (bits_[i / 64] >> (i % 64) & 1) != 0;
  }
  size_t Size() const { return members_.size(); }
  bool Empty() const { return members_.empty(); }
  SymbolId operator[](size_t i) const { return members_[i]; }
  auto begin() const { return members_.begin(); }
  auto end() const { return members_.end(); }

 private:
  std::vector<SymbolId> members_;
  std::vector<std::uint64_t> bits_;
};

}  // namespace Orvane
