#include "views/Sets.h"

#include "views/Columns.h"

namespace Orvane {

std::string SetText(const Grammar& grammar, const SymbolSet& set) {
  return JoinSymbols(grammar, std::vector<SymbolId>(set.begin(), set.end()));
}

std::string RenderSets(const Grammar& grammar) {
  // Members are written one space apart and never in braces: "{", "}" and "," are terminals of
  // many classroom grammars.
  std::vector<std::vector<std::string>> rows{{"nonterminal", "nullable", "FIRST", "FOLLOW"}};
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    rows.push_back({grammar.RowName(row), grammar.Nullable[row] ? "yes" : "no",
                    SetText(grammar, grammar.FirstSets[row]),
                    SetText(grammar, grammar.FollowSets[row])});
  }
  return AlignColumns(rows);
}

}  // namespace Orvane
