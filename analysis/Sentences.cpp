/*
 * Builds terminal strings from a grammar's rows, either one shortest string per row or a list of
 * random ones under a token limit. Both take costs and best rules from ShortestDerivations and
 * expand the leftmost symbol from a stack, so tokens come out in reading order. ShortestSentences
 * follows the best rules alone through Expand, while RandomSentences draws among the rules that
 * still fit and falls back on the best ones.
 */
#include "analysis/Sentences.h"

#include "analysis/Derivations.h"
#include "analysis/Random.h"
#include "analysis/Witness.h"

namespace Orvane {
namespace {

// Requires a finite cost for start's row, since BestRule is otherwise -1 and no index. The root is
// expanded even if its symbol reads as a terminal, which it would be on a right side.
std::vector<SymbolId> Expand(const ShortestDerivations& min, SymbolId start) {
  std::vector<SymbolId> sentence;
  std::vector<SymbolId> pending{start};
  bool root = true;
  while (!pending.empty()) {
    const SymbolId symbol = pending.back();
    pending.pop_back();
    const Part part = root ? Part::Nonterminal : min.PartOf(symbol);
    root = false;
    if (part == Part::Terminal) sentence.push_back(symbol);
    if (part != Part::Nonterminal) continue;
    const auto rule = static_cast<size_t>(min.BestRule(size_t(min.G().Symbols.Row(symbol))));
    const std::vector<SymbolId>& rhs = min.Rhs(rule);
    pending.insert(pending.end(), rhs.rbegin(), rhs.rend());
  }
  return sentence;
}

}  // namespace

std::vector<std::optional<std::vector<SymbolId>>> ShortestSentences(const Grammar& grammar) {
  const ShortestDerivations min(grammar);
  std::vector<std::optional<std::vector<SymbolId>>> out(grammar.Rows());
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    const Cost cost = min.OfRow(row);
    // Steps count every repeated expansion, so they can double with each rule: from A -> a at {1,
    // 1}, B -> A A costs {2, 3} and C -> B B {4, 7}. Such rows stay empty here, unlike a row whose
    // sentence has no tokens.
    if (!cost.Finite() || cost.Steps > static_cast<std::int64_t>(kWitnessSteps)) continue;
    out[row] = Expand(min, grammar.Symbols.RowSymbol(row));
  }
  return out;
}

std::vector<std::vector<SymbolId>> RandomSentences(const Grammar& grammar, size_t row, size_t count,
                                                   size_t maxTokens, std::uint64_t seed) {
  const ShortestDerivations min(grammar);
  std::vector<std::vector<SymbolId>> out;
  if (row >= grammar.Rows() || !min.Productive(row) ||
      min.OfRow(row).Tokens > static_cast<std::int64_t>(maxTokens)) {
    return out;
  }
  // Rules by row, the candidates of each choice.
  std::vector<std::vector<size_t>> rules(grammar.Rows());
  for (size_t r = 0; r < grammar.Rules.size(); ++r) {
    const std::int32_t lhs = grammar.Symbols.Row(grammar.Rules[r].Lhs);
    if (lhs >= 0) rules[size_t(lhs)].push_back(r);
  }
  const auto tokensOf = [&](const std::vector<SymbolId>& symbols) {
    std::int64_t tokens = 0;
    for (const SymbolId s : symbols) {
      // A rule with a symbol that derives nothing gets an infinite need and is never drawn.
      if (!min.Of(s).Finite()) return Cost::kInfinite;
      tokens += min.Of(s).Tokens;
    }
    return tokens;
  };
  Random random(seed);
  // Rules that add no tokens could otherwise be drawn on and on. Past this count only best rules
  // apply, and those come to an end.
  const size_t patience = 50 * maxTokens + 1000;  // choices before the shortest way out
  for (size_t n = 0; n < count; ++n) {
    std::vector<SymbolId> sentence;
    std::vector<SymbolId> pending{grammar.Symbols.RowSymbol(row)};
    std::int64_t owed = min.OfRow(row).Tokens;  // the fewest tokens the pending symbols need
    bool root = true;
    size_t choices = 0;
    while (!pending.empty()) {
      const SymbolId symbol = pending.back();
      pending.pop_back();
      const Part part = root ? Part::Nonterminal : min.PartOf(symbol);
      if (part == Part::Terminal) {
        sentence.push_back(symbol);
        --owed;
      }
      if (part != Part::Nonterminal) {
        root = false;
        continue;
      }
      const auto x = static_cast<size_t>(grammar.Symbols.Row(symbol));
      const std::int64_t own = root ? min.OfRow(x).Tokens : min.Of(symbol).Tokens;
      root = false;
      // What this symbol may spend if the other pending ones take their minimum. For S -> a S b |
      // a b and maxTokens 5, the first S has room 5, so both rules fit (needs 4 and 2). After a S
      // b and the token a, owed is 3 and own 2, so room is 5 - 1 - 1 = 3 and only a b fits. The
      // best rule needs exactly own, so the limit holds.
      const std::int64_t room = static_cast<std::int64_t>(maxTokens) -
                                static_cast<std::int64_t>(sentence.size()) - (owed - own);
      size_t chosen = static_cast<size_t>(min.BestRule(x));
      if (++choices < patience) {
        std::vector<size_t> fitting;
        for (const size_t r : rules[x]) {
          const std::vector<SymbolId>& rhs = min.Rhs(r);
          const std::int64_t need = tokensOf(rhs);
          if (need < Cost::kInfinite && need <= room) fitting.push_back(r);
        }
        if (!fitting.empty()) chosen = fitting[random.Below(fitting.size())];
      }
      const std::vector<SymbolId>& rhs = min.Rhs(chosen);
      owed += tokensOf(rhs) - own;
      pending.insert(pending.end(), rhs.rbegin(), rhs.rend());
    }
    out.push_back(std::move(sentence));
  }
  return out;
}

}  // namespace Orvane
