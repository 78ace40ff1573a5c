#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "grammar/Grammar.h"
#include "analysis/GrammarGraph.h"

namespace Orvane {

// What a derivation costs: the tokens it yields, then the rules it applies. Shortest means fewest
// tokens, then fewest steps; both add up along a derivation, so shortest derivations can be
// found as shortest paths.
struct Cost {
  static constexpr std::int64_t kInfinite = std::numeric_limits<std::int64_t>::max() / 4;
  std::int64_t Tokens = kInfinite;
  std::int64_t Steps = kInfinite;

  static Cost Zero() { return {0, 0}; }
  bool Finite() const { return Tokens < kInfinite; }
  friend Cost operator+(Cost a, Cost b) {
    if (!a.Finite() || !b.Finite()) return {};
    return {std::min(a.Tokens + b.Tokens, kInfinite), std::min(a.Steps + b.Steps, kInfinite)};
  }
  friend bool operator<(Cost a, Cost b) {
    return a.Tokens != b.Tokens ? a.Tokens < b.Tokens : a.Steps < b.Steps;
  }
};

// The symbol of a right side as a derivation meets it.
enum class Part { Vanishes, Terminal, Nonterminal, Missing };

// The shortest terminal string each nonterminal derives, and the rule that starts it; the
// ground every witness and every sentence is built on. Reading "#" and the empty symbol as the
// empty string, as the analysis does.
class ShortestDerivations {
 public:
  explicit ShortestDerivations(const Grammar& grammar);

  const Grammar& G() const { return grammar_; }
  // The rule's right side as it derives: nothing for a side that starts with "#", which the
  // analysis and the driver both read as the empty side whatever follows.
  const std::vector<SymbolId>& Rhs(size_t rule) const {
    static const std::vector<SymbolId> kNothing;
    return PushesNothing(grammar_.Rules[rule]) ? kNothing : grammar_.Rules[rule].Rhs;
  }
  Part PartOf(SymbolId symbol) const;
  // The cost of the shortest string the symbol derives (a terminal: one token, no step).
  Cost Of(SymbolId symbol) const;
  // The rule that starts a shortest derivation of a row, or -1 when the row derives nothing.
  std::int32_t BestRule(size_t row) const { return best_[row]; }
  Cost OfRow(size_t row) const { return cost_[row]; }
  // The row's nonterminal derives a string of terminals. A derivation whose count of tokens
  // passes what Cost holds has no cost: the row is productive, its cost is not finite.
  bool Productive(size_t row) const { return productive_[row] != 0; }
  // The rules as they derive, over the rows.
  const GrammarGraph& Graph() const { return graph_; }

 private:
  const Grammar& grammar_;
  const GrammarGraph graph_;
  const GrammarGraph::Flags productive_;
  std::vector<Cost> cost_;
  std::vector<std::int32_t> best_;
};

}  // namespace Orvane
