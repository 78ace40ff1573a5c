#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/SymbolList.h"

namespace Orvane {

// A grammar symbol as a small integer: the position of its text in the grammar's SymbolTable.
using SymbolId = std::int32_t;

// Every text a grammar uses, numbered once as the rules are read, with what the analysis asks of
// it: whether it is a terminal by its text, its table row if it is in Nonterminals, its column
// if it is in Terminals. A text that heads a line without starting with A to Z is both a row and,
// where a right side uses it, a terminal with a column; its id is one.
class SymbolTable {
 public:
  static constexpr SymbolId kNone = -1;
  static constexpr SymbolId kEmpty = 0;  // the empty symbol that an empty alternative leaves
  static constexpr SymbolId kHash = 1;   // "#": alone, the empty right side
  static constexpr SymbolId kEnd = 2;    // "$": the end marker, the bottom of the parse stack

  SymbolTable();

  SymbolId Intern(std::string_view text);
  // The id of text, or kNone when the grammar never used it.
  SymbolId Find(std::string_view text) const;
  const std::string& Name(SymbolId id) const { return names_.At(id + 1); }
  size_t Count() const { return facts_.size(); }

  bool IsTerminal(SymbolId id) const { return facts_[Index(id)].Terminal; }
  // Row in the table (position in Nonterminals - 1), or -1.
  std::int32_t Row(SymbolId id) const { return facts_[Index(id)].Row; }
  // Column in the table (position in Terminals - 1), or -1. The end marker's own column, after
  // the last terminal, belongs to no id: "$" written on a right side is a terminal of its own.
  std::int32_t Column(SymbolId id) const { return facts_[Index(id)].Column; }
  // The symbols of the rows and columns, in table order.
  SymbolId RowSymbol(size_t row) const { return rows_[row]; }
  SymbolId ColumnSymbol(size_t column) const { return columns_[column]; }
  size_t Rows() const { return rows_.size(); }
  size_t Columns() const { return columns_.size(); }

  void AddRow(SymbolId id);
  void AddColumn(SymbolId id);

 private:
  struct Facts {
    std::int32_t Row = -1;
    std::int32_t Column = -1;
    bool Terminal = false;
  };
  static size_t Index(SymbolId id) { return static_cast<size_t>(id); }

  SymbolList names_;
  std::vector<Facts> facts_;
  std::vector<SymbolId> rows_;
  std::vector<SymbolId> columns_;
};

// A set of symbols that keeps the order of insertion: the members in a vector, and one bit per
// symbol id to answer membership in O(1) without hashing a text.
class SymbolSet {
 public:
  // Appends id when it is absent; true when it did.
  bool Insert(SymbolId id);
  bool Contains(SymbolId id) const {
    const auto i = static_cast<size_t>(id);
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
