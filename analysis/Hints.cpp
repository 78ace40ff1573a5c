/*
 * Cuts a word that is no terminal into the fewest terminals that spell it, and builds a hint from
 * the cut. TerminalsWrittenTogether fills its tables from left to right, then reads the cut back
 * from the end of the word. WordHint joins the pieces with spaces and hands both spellings to Say.
 */
#include "analysis/Hints.h"

#include <limits>

namespace Orvane {

std::optional<std::vector<SymbolId>> TerminalsWrittenTogether(const Grammar& grammar,
                                                              std::string_view word) {
  const SymbolId whole = grammar.Symbols.Find(word);
  if (word.empty() || (whole != SymbolTable::kNone && grammar.Symbols.Column(whole) >= 0)) {
    return std::nullopt;
  }
  size_t longest = 0;
  for (const std::string& terminal : grammar.Terminals)
    longest = std::max(longest, terminal.size());
  // pieces[i]: the fewest terminals that make word[0, i); from[i]: where the last one begins.
  constexpr size_t kNone = std::numeric_limits<size_t>::max();
  std::vector<size_t> pieces(word.size() + 1, kNone);
  std::vector<size_t> from(word.size() + 1, 0);
  std::vector<SymbolId> last(word.size() + 1, SymbolTable::kNone);
  pieces[0] = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    // No cut ends here, and kNone + 1 would wrap to 0 and beat every real count.
    if (pieces[i] == kNone) continue;
    for (size_t length = 1; length <= longest && i + length <= word.size(); ++length) {
      const SymbolId id = grammar.Symbols.Find(word.substr(i, length));
      // "#" never stands for a token of its own.
      if (id == SymbolTable::kNone || id == SymbolTable::kHash || grammar.Symbols.Column(id) < 0) {
        continue;
      }
      // On a tie the earlier start stays, and with it the longer last piece. For "id+id" with the
      // terminals "id" and "+", pieces[2] = 1, pieces[3] = 2 and pieces[5] = 3.
      if (pieces[i] + 1 < pieces[i + length]) {
        pieces[i + length] = pieces[i] + 1;
        from[i + length] = i;
        last[i + length] = id;
      }
    }
  }
  if (pieces[word.size()] == kNone || pieces[word.size()] < 2) return std::nullopt;
  std::vector<SymbolId> out;
  // from[at] is less than at, so the walk ends at 0; it meets the last piece first, hence the
  // reversal.
  for (size_t at = word.size(); at > 0; at = from[at]) out.push_back(last[at]);
  return std::vector<SymbolId>(out.rbegin(), out.rend());
}

std::string WordHint(const Grammar& grammar, std::string_view word, Lang lang) {
  const auto pieces = TerminalsWrittenTogether(grammar, word);
  if (!pieces) return "";
  std::string spaced;
  for (const SymbolId piece : *pieces) spaced += (spaced.empty() ? "" : " ") + grammar.Name(piece);
  return Say(lang, Phrase::WordHint, {word, spaced});
}

}  // namespace Orvane
