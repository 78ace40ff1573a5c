#include "views/Sets.h"

#include "views/Columns.h"

namespace Orvane {

bool IsNullable(const Grammar& grammar, size_t row) {
  return row < grammar.FirstSets.size() && IndexOf("#", grammar.FirstSets[row]) > 0;
}

std::string SetText(const SymbolList& set) {
  std::string text;
  for (const std::string& member : set) {
    if (!text.empty()) text += ' ';
    text += member;
  }
  return text;
}

std::string RenderSets(const Grammar& grammar) {
  // Members are written one space apart and never in braces: "{", "}" and "," are terminals of
  // many classroom grammars.
  std::vector<std::vector<std::string>> rows{{"nonterminal", "nullable", "FIRST", "FOLLOW"}};
  const size_t count = static_cast<size_t>(grammar.Nonterminals.Count());
  for (size_t row = 0; row < count; ++row) {
    rows.push_back({grammar.Nonterminals.At(static_cast<int>(row) + 1),
                    IsNullable(grammar, row) ? "yes" : "no",
                    row < grammar.FirstSets.size() ? SetText(grammar.FirstSets[row]) : "",
                    row < grammar.FollowSets.size() ? SetText(grammar.FollowSets[row]) : ""});
  }
  return AlignColumns(rows);
}

}  // namespace Orvane
