/*
 * Builds the LL(1) parse table from the finished FIRST and FOLLOW sets and prints it as text.
 * BuildTable goes through the rules in order and passes each cell a rule wants to Claim, so rule
 * order decides who keeps a contested cell. FormatTable writes into a string that ListingSize has
 * measured beforehand, and the two must agree to the byte.
 */
#include "grammar/Table.h"

#include <cassert>

#include "grammar/First.h"
#include "text/Cursor.h"
#include "text/Messages.h"

namespace Orvane {
namespace {

struct TableBuilder {
  Grammar& grammar;
  const MessageSink& sink;
  const ClaimObserver& observer;

  // For "S := a" and then "S := a b", rule 0 takes the cell of S and a, and rule 1 is reported. A
  // rule can also meet its own earlier claim, when a terminal is both in FIRST of its right side
  // and in FOLLOW of its left. The observer hears of lost claims too, after the message.
  void Claim(size_t row, size_t column, size_t ruleIndex, SymbolId symbol, bool viaFollow) {
    std::int32_t& cell = grammar.Table.At(row, column);
    const bool won = cell == ParseTable::kNoRule;
    // Cells claimed twice keep their first rule.
    if (won) {
      cell = static_cast<std::int32_t>(ruleIndex);
    } else {
      sink(ConflictMessage(grammar.Name(grammar.Rules[ruleIndex].Lhs), grammar.Name(symbol)));
    }
    if (observer) observer(TableClaim{row, column, ruleIndex, symbol, viaFollow, won});
  }
};

}  // namespace

void BuildTable(Grammar& grammar, const MessageSink& sink, const ClaimObserver& observer) {
  const size_t endColumn = grammar.EndColumn();
  ParseTable& table = grammar.Table;
  table.Rows = grammar.Rows();
  table.Columns = endColumn + 1;
  // Every cell must start as kNoRule, which Claim takes to mean free; entries left from an earlier
  // table would show up as conflicts.
  table.Cells.assign(table.Rows * table.Columns, ParseTable::kNoRule);
  TableBuilder builder{grammar, sink, observer};
  for (size_t r = 0; r < grammar.Rules.size(); ++r) {
    const Rule& rule = grammar.Rules[r];
    const std::int32_t row = grammar.Symbols.Row(rule.Lhs);
    if (row < 0) continue;
    const SymbolSet first = FirstOfSequence(grammar, rule.Rhs, 0);
    for (const SymbolId x : first) {
      const std::int32_t column = grammar.Symbols.Column(x);
      // "#" needs its own test because a rule such as "A := #" lists it among the terminals, which
      // gives it a column.
      if (x == SymbolTable::kHash || !grammar.Symbols.IsTerminal(x) || column < 0) continue;
      builder.Claim(static_cast<size_t>(row), static_cast<size_t>(column), r, x, false);
    }
    // Without "#" the right side cannot vanish, so FOLLOW has no say in choosing this rule.
    if (!first.Contains(SymbolTable::kHash)) continue;
    for (const SymbolId y : grammar.FollowSets[static_cast<size_t>(row)]) {
      // "$" from FOLLOW is the end marker, whatever column a "$" of a right side has.
      const std::int32_t column =
          y == SymbolTable::kEnd ? static_cast<std::int32_t>(endColumn) : grammar.Symbols.Column(y);
      if (column < 0) continue;
      builder.Claim(static_cast<size_t>(row), static_cast<size_t>(column), r, y, true);
    }
  }
}

namespace {

constexpr std::string_view kCellSeparator = "] ： ";

// The listing's length, so that a listing of millions of lines is written into one allocation.
size_t ListingSize(const Grammar& grammar) {
  // Counts bytes just as FormatTable puts them. Each cell has 5 fixed bytes besides the separator:
  // "M[", the comma and CR LF. A filled cell adds the row name, 4 bytes for " := ", and each
  // symbol with its trailing space.
  const ParseTable& table = grammar.Table;
  size_t columnNames = 0;
  for (size_t column = 0; column < table.Columns; ++column) {
    columnNames += grammar.ColumnName(column).size();
  }
  // Summed once per rule, since one rule may fill many cells.
  std::vector<size_t> rhsText(grammar.Rules.size(), 0);
  for (size_t r = 0; r < grammar.Rules.size(); ++r) {
    for (const SymbolId symbol : grammar.Rules[r].Rhs)
      rhsText[r] += grammar.Name(symbol).size() + 1;
  }
  size_t size = 0;
  for (size_t row = 0; row < table.Rows; ++row) {
    const size_t x = grammar.RowName(row).size();
    size += table.Columns * (x + 5 + kCellSeparator.size()) + columnNames + 2;
    for (size_t column = 0; column < table.Columns; ++column) {
      const std::int32_t cell = table.At(row, column);
      if (cell != ParseTable::kNoRule) size += x + 4 + rhsText[static_cast<size_t>(cell)];
    }
  }
  return size;
}

}  // namespace

std::string FormatTable(const Grammar& grammar) {
  // Any change to the pieces written below needs the same change in ListingSize, or the text no
  // longer fits its length.
  std::string text(ListingSize(grammar), '\0');
  Cursor out(text.data(), text.data() + text.size());
  const ParseTable& table = grammar.Table;
  for (size_t row = 0; row < table.Rows; ++row) {
    const std::string& x = grammar.RowName(row);
    for (size_t column = 0; column < table.Columns; ++column) {
      out.Put("M[");
      out.Put(x);
      out.Put(',');
      out.Put(grammar.ColumnName(column));
      out.Put(kCellSeparator);
      // The left side written is the row's: the one of the rule the cell holds.
      const std::int32_t cell = table.At(row, column);
      if (cell != ParseTable::kNoRule) {
        out.Put(x);
        out.Put(" := ");
        for (const SymbolId symbol : grammar.Rules[static_cast<size_t>(cell)].Rhs) {
          out.Put(grammar.Name(symbol));
          out.Put(' ');
        }
      }
      out.Put("\r\n");
    }
    out.Put("\r\n");
  }
  assert(out.Left() == 0);
  return text;
}

}  // namespace Orvane
