#include "views/Sets.h"

#include "views/Columns.h"

namespace Orvane {

std::string SetText(const Grammar& grammar, const SymbolSet& set) {
  return JoinSymbols(grammar, std::vector<SymbolId>(set.begin(), set.end()));
}

std::string RenderSets(const Grammar& grammar, Lang lang) {
  // Members are written one space apart and never in braces: "{", "}" and "," are terminals of
  // many classroom grammars.
  std::vector<std::vector<std::string>> rows{
      {Say(lang, Phrase::SetsNonterminal), Say(lang, Phrase::SetsNullable),
       Say(lang, Phrase::SetsFirst), Say(lang, Phrase::SetsFollow)}};
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    rows.push_back(
        {grammar.RowName(row), Say(lang, grammar.Nullable[row] ? Phrase::Yes : Phrase::No),
         SetText(grammar, grammar.FirstSets[row]), SetText(grammar, grammar.FollowSets[row])});
  }
  return AlignColumns(rows);
}

}  // namespace Orvane
