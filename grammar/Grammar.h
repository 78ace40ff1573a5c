#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "grammar/Symbols.h"
#include "text/SymbolList.h"

namespace Orvane {

// Receives each message the analysis would show in a modal box, in order; the analysis goes on
// after the call returns.
using MessageSink = std::function<void(const std::string&)>;

// One production, read from a line of the grammar text.
struct Rule {
  SymbolId Lhs = SymbolTable::kNone;
  // At least one symbol. An empty side is "#" first ("A := #"), or the one empty symbol that an
  // empty alternative leaves ("A :=", "A := x |"); the two are listed and parsed apart.
  std::vector<SymbolId> Rhs;
  int Line = 0;  // the 1-based line of the grammar text it was read from; 0: not read from one
};

// The parse table: for each row (nonterminal) and column (terminal, then "$") the index of the
// rule to expand, or kNoRule.
struct ParseTable {
  static constexpr std::int32_t kNoRule = -1;
  size_t Rows = 0;
  size_t Columns = 0;  // the terminals, then one for "$"
  std::vector<std::int32_t> Cells;

  std::int32_t At(size_t row, size_t column) const {
    assert(row < Rows && column < Columns);
    return Cells[row * Columns + column];
  }
  std::int32_t& At(size_t row, size_t column) {
    assert(row < Rows && column < Columns);
    return Cells[row * Columns + column];
  }
  bool Filled(size_t row, size_t column) const { return At(row, column) != kNoRule; }
};

struct Grammar {
  SymbolTable Symbols;      // every symbol's text, row and column
  SymbolList Terminals;     // order of first appearance on a right side
  SymbolList Nonterminals;  // order of first appearance; position 1 is the start symbol
  std::int32_t RuleCount = 0;
  std::vector<Rule> Rules;
  // Per row: the nonterminal derives the empty string; FIRST holds "#" exactly then.
  std::vector<std::uint8_t> Nullable;
  std::vector<SymbolSet> FirstSets;   // element i belongs to Nonterminals position i + 1
  std::vector<SymbolSet> FollowSets;  // indexed like FirstSets
  ParseTable Table;

  const std::string& Name(SymbolId id) const { return Symbols.Name(id); }
  const std::string& RowName(size_t row) const { return Name(Symbols.RowSymbol(row)); }
  // The column's name: a terminal, or "$" for the last column.
  const std::string& ColumnName(size_t column) const {
    return column < Symbols.Columns() ? Name(Symbols.ColumnSymbol(column))
                                      : Name(SymbolTable::kEnd);
  }
  size_t Rows() const { return Symbols.Rows(); }
  size_t EndColumn() const { return Symbols.Columns(); }
  // The line a rule was read from: 0 for no rule (a negative index) or one not read from a line.
  int RuleLine(std::int64_t rule) const {
    return rule >= 0 && static_cast<size_t>(rule) < Rules.size() ? Rules[size_t(rule)].Line : 0;
  }
};

// What each pass of the FIRST and of the FOLLOW computation inserted, when a caller asks: for
// every member of every set the number of the whole pass that inserted it, parallel to the set's
// members (pass 0: the "$" that opens the start symbol's FOLLOW set, before the passes), and the
// number of whole passes, the last of which inserts nothing. These are the passes whose count
// decides how often "ERROR" is shown.
struct SetPasses {
  std::vector<std::vector<std::uint32_t>> First;   // indexed like FirstSets
  std::vector<std::vector<std::uint32_t>> Follow;  // indexed like FollowSets
  std::uint32_t FirstCount = 0;
  std::uint32_t FollowCount = 0;
};

// One claim of a table cell by a rule, as BuildTable makes it.
struct TableClaim {
  size_t Row = 0;
  size_t Column = 0;
  size_t RuleIndex = 0;    // index into Grammar::Rules
  SymbolId Symbol = 0;     // the member of FIRST or FOLLOW that made the claim
  bool ViaFollow = false;  // false: FIRST of the right side; true: FOLLOW of the left side
  bool Won = false;        // false: the cell was already filled and kept its rule
};
using ClaimObserver = std::function<void(const TableClaim&)>;

// Reads the lines, then computes FIRST, FOLLOW and the parse table, reporting to sink; observer,
// when given, sees every claim of a table cell, and passes, when given, receives what each pass
// of FIRST and FOLLOW inserted.
Grammar BuildGrammar(const std::vector<std::string>& lines, const MessageSink& sink,
                     const ClaimObserver& observer = {}, SetPasses* passes = nullptr);
// As BuildGrammar without the table: the symbols, rules, Nullable, FIRST and FOLLOW, the
// table's rows and columns empty.
Grammar BuildSets(const std::vector<std::string>& lines, const MessageSink& sink,
                  SetPasses* passes = nullptr);
// Adds the rules of every line that gives some (ReadLine), in order, each with its line.
void ReadRules(const std::vector<std::string>& lines, Grammar& grammar);
// Adds the one rule lhs := rhsText, the text cut at runs of spaces; it has no line.
void AddRule(Grammar& grammar, const std::string& lhs, std::string_view rhsText);

// True when the rule's right side is empty ("#" first), so an expansion pushes nothing.
inline bool PushesNothing(const Rule& rule) { return rule.Rhs.front() == SymbolTable::kHash; }

// The symbols' texts joined by single spaces.
std::string JoinSymbols(const Grammar& grammar, const std::vector<SymbolId>& symbols);
// A rule as one line, "A := x y": each right-side symbol after one space; an empty alternative,
// whose one empty symbol has no text, is "A :=" with no space after.
std::string RuleText(const Grammar& grammar, const Rule& rule);

}  // namespace Orvane
