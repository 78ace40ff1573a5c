/*
 * Finds the cheapest derivation of a terminal string from each nonterminal that has one, and the
 * rule that begins it. The constructor settles the rows in order of rising cost and fills cost_
 * and best_; Of then answers from cost_ for nonterminals and directly for other symbols. PartOf
 * decides for both how a symbol counts. A row that is never settled keeps an infinite cost and
 * rule -1.
 */
#include "analysis/Derivations.h"

#include <queue>

namespace Orvane {

Part ShortestDerivations::PartOf(SymbolId symbol) const {
  // Tested before IsTerminal, so that neither symbol can count as a token.
  if (symbol == SymbolTable::kHash || symbol == SymbolTable::kEmpty) return Part::Vanishes;
  if (SymbolTable::IsTerminal(symbol)) return Part::Terminal;
  return grammar_.Symbols.Row(symbol) >= 0 ? Part::Nonterminal : Part::Missing;
}

Cost ShortestDerivations::Of(SymbolId symbol) const {
  switch (PartOf(symbol)) {
    case Part::Vanishes:
      return Cost::Zero();
    case Part::Terminal:
      return {1, 0};
    case Part::Nonterminal:
      return cost_[static_cast<size_t>(grammar_.Symbols.Row(symbol))];
    case Part::Missing:
      return {};
  }
  return {};
}

// Knuth's generalisation of Dijkstra's algorithm: a rule's cost is known once every nonterminal
// of its right side is settled, and the cheapest pending rule settles its left side.
ShortestDerivations::ShortestDerivations(const Grammar& grammar)
    : grammar_(grammar),
      graph_(GraphOf(grammar, Reading::Derived)),
      productive_(graph_.Productive()),
      cost_(grammar.Rows()),
      best_(grammar.Rows(), -1) {
  const std::vector<Rule>& rules = grammar.Rules;
  std::vector<Cost> sum(rules.size(), Cost::Zero());
  std::vector<size_t> pending(rules.size(), 0);
  std::vector<std::vector<size_t>> readers(grammar.Rows());
  using Entry = std::pair<Cost, size_t>;  // cost, rule
  const auto later = [](const Entry& a, const Entry& b) { return b.first < a.first; };
  std::priority_queue<Entry, std::vector<Entry>, decltype(later)> queue(later);
  for (size_t r = 0; r < rules.size(); ++r) {
    if (grammar.Symbols.Row(rules[r].Lhs) < 0) continue;
    // The step for the rule itself makes a left side dearer than each nonterminal on its right
    // side, even when no token is added, so following best rules cannot loop.
    sum[r] = {0, 1};
    for (const SymbolId symbol : Rhs(r)) {
      const Part part = PartOf(symbol);
      if (part == Part::Terminal) sum[r] = sum[r] + Cost{1, 0};
      if (part == Part::Missing) sum[r] = Cost{};
      if (part == Part::Nonterminal) {
        // A nonterminal that occurs twice is counted and listed twice: with A at {1, 1}, S -> A A
        // sums to {0, 1} + {1, 1} + {1, 1} = {2, 3}.
        ++pending[r];
        readers[static_cast<size_t>(grammar.Symbols.Row(symbol))].push_back(r);
      }
    }
    if (pending[r] == 0 && sum[r].Finite()) queue.push({sum[r], r});
  }
  std::vector<std::uint8_t> settled(grammar.Rows(), 0);
  while (!queue.empty()) {
    const auto [cost, r] = queue.top();
    queue.pop();
    const auto row = static_cast<size_t>(grammar.Symbols.Row(rules[r].Lhs));
    // Several rules may queue the same row; the first one popped is the cheapest.
    if (settled[row]) continue;
    settled[row] = 1;
    cost_[row] = cost;
    best_[row] = static_cast<std::int32_t>(r);
    for (const size_t reader : readers[row]) {
      sum[reader] = sum[reader] + cost;
      if (--pending[reader] == 0 && sum[reader].Finite()) queue.push({sum[reader], reader});
    }
  }
}

}  // namespace Orvane
