#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/SymbolList.h"

namespace Orvane {

// Receives each message the analysis would show in a modal box, in order; the analysis goes on
// after the call returns.
using MessageSink = std::function<void(const std::string&)>;

// One production. A default Rule (empty Lhs) marks an empty table cell.
struct Rule {
  std::string Lhs;
  std::vector<std::string> Rhs;  // at least one symbol for a read rule; "#" alone is the empty side
};

struct Grammar {
  SymbolList Terminals;     // order of first appearance on a right side
  SymbolList Nonterminals;  // order of first appearance; position 1 is the start symbol
  std::int32_t RuleCount = 0;
  std::vector<Rule> Rules;
  std::vector<SymbolList> FirstSets;   // element i belongs to Nonterminals position i + 1
  std::vector<SymbolList> FollowSets;  // indexed like FirstSets
  // Table[row][column]: rows follow Nonterminals, columns follow Terminals, then one for "$".
  std::vector<std::vector<Rule>> Table;
};

// One claim of a table cell by a rule, as BuildTable makes it.
struct TableClaim {
  size_t Row = 0;
  size_t Column = 0;
  size_t RuleIndex = 0;    // index into Grammar::Rules
  std::string Symbol;      // the member of FIRST or FOLLOW that made the claim
  bool ViaFollow = false;  // false: FIRST of the right side; true: FOLLOW of the left side
  bool Won = false;        // false: the cell was already filled and kept its rule
};
using ClaimObserver = std::function<void(const TableClaim&)>;

// Reads the lines, then computes FIRST, FOLLOW and the parse table, reporting to sink; observer,
// when given, sees every claim of a table cell.
Grammar BuildGrammar(const std::vector<std::string>& lines, const MessageSink& sink,
                     const ClaimObserver& observer = {});
void ReadRules(const std::vector<std::string>& lines, Grammar& grammar);
void AddRule(Grammar& grammar, const std::string& lhs, std::string_view rhsText);

// A rule as one line, "A := x y": each right-side symbol after one space, so the empty symbol
// of an empty alternative leaves "A := " with its space.
std::string RuleText(const Rule& rule);

}  // namespace Orvane
