// Proofs with the fewest facts. The costs of the search pay for a fact at each of its uses, so
// that a nonterminal which must vanish twice, or a vanishing chain two places share, is counted
// twice; the proof they give is then searched for one of fewer facts, by trying the ways to give
// each fact it still needs, cheapest first, and dropping a choice once it needs as many facts as
// the best proof found.
#include <algorithm>
#include <unordered_map>

#include "proof/ProofSearch.h"

namespace Orvane {
namespace {

using Search = Prover::Search;
using Cost = Search::Cost;

// Choices tried for one proof before the best found is kept: enough to try every choice of the
// grammars one studies by hand, and a bound on grammars of thousands of rules.
constexpr size_t kBudget = 4096;
// Longer proofs, and those of larger grammars, are kept as the costs give them: their choices
// are too many to try for every fact one may ask about.
constexpr size_t kLongest = 64;
constexpr size_t kMostRules = 256;

bool Empty(SymbolId symbol) {
  return symbol == SymbolTable::kHash || symbol == SymbolTable::kEmpty;
}

class Shortener {
 public:
  Shortener(Search& search, std::int32_t cellRule) : s_(search), cellRule_(cellRule) {}

  bool Run(const Fact& goal, size_t steps) {
    best_ = steps;
    budget_ = kBudget;
    Open(goal);
    Try();
    return found_;
  }

 private:
  struct Way {
    Search::Reason Why;
    size_t Begin = 0;  // its uses in uses_[Begin, End)
    size_t End = 0;
    Cost Estimate = 0;
  };
  // A fact's place in the search: open (needed, not yet given) or given by its way.
  static constexpr std::int32_t kOpen = -1;

  void Open(const Fact& fact) {
    state_[Search::Key(fact)] = kOpen;
    open_.push_back(fact);
  }

  bool Holds(const Fact& fact) const {
    switch (fact.Kind) {
      case FactKind::Nullable:
        return s_.NullCost[fact.Row] != Search::kInfinite;
      case FactKind::First:
        return s_.First[fact.Row] != Search::kInfinite;
      case FactKind::Follow:
        return s_.Follow[fact.Row] != Search::kInfinite;
      case FactKind::Cell:
        return true;
    }
    return false;
  }
  Cost CostOf(const Fact& fact) const {
    switch (fact.Kind) {
      case FactKind::Nullable:
        return s_.NullCost[fact.Row];
      case FactKind::First:
        return s_.First[fact.Row];
      case FactKind::Follow:
        return s_.Follow[fact.Row];
      case FactKind::Cell:
        return 0;
    }
    return 0;
  }

  // The nonterminals of rhs[begin, end), each once, as facts that they vanish; false when one
  // cannot, or is row itself asked to vanish.
  bool Vanishing(const std::vector<SymbolId>& rhs, size_t begin, size_t end, const Fact& of) {
    const std::uint32_t mark = s_.NextMark();
    for (size_t i = begin; i < end; ++i) {
      if (Empty(rhs[i])) continue;
      const std::int32_t row = s_.RowOf(rhs[i]);
      if (row < 0 || s_.NullCost[static_cast<size_t>(row)] == Search::kInfinite) return false;
      if (of.Kind == FactKind::Nullable && static_cast<size_t>(row) == of.Row) return false;
      if (s_.Marks[static_cast<size_t>(row)] == mark) continue;
      s_.Marks[static_cast<size_t>(row)] = mark;
      uses_.push_back(Fact{FactKind::Nullable, static_cast<size_t>(row), 0});
    }
    return true;
  }

  // A way by reason: the uses pushed since begin, and what else it needs (a fact about the
  // member, unless there is none), kept when they all hold.
  void Keep(const Fact& of, Search::Reason why, size_t begin, const Fact* more) {
    if (more != nullptr) {
      if (!Holds(*more) || Search::Key(*more) == Search::Key(of)) {
        uses_.resize(begin);
        return;
      }
      uses_.push_back(*more);
    }
    Cost estimate = 1;
    for (size_t k = begin; k < uses_.size(); ++k)
      estimate = Search::Add(estimate, CostOf(uses_[k]));
    ways_.push_back(Way{why, begin, uses_.size(), estimate});
  }

  // The ways x begins rhs[from..]: at each position up to the first that cannot vanish, the
  // member itself or a nonterminal with it in FIRST. Position end (the whole rest vanishes) is
  // left to the caller.
  template <typename Reason>
  bool Begins(const Fact& of, const std::vector<SymbolId>& rhs, size_t from, Reason reason) {
    const SymbolId x = s_.Solved;
    for (size_t j = from; j < rhs.size(); ++j) {
      if (Empty(rhs[j])) continue;
      const std::int32_t row = s_.RowOf(rhs[j]);
      const size_t begin = uses_.size();
      if (row < 0) {
        if (rhs[j] != x) return false;
        if (Vanishing(rhs, from, j, of)) {
          Keep(of, reason(j), begin, nullptr);
        } else {
          uses_.resize(begin);
        }
        return false;
      }
      const Fact first{FactKind::First, static_cast<size_t>(row), x};
      if (Vanishing(rhs, from, j, of)) {
        Keep(of, reason(j), begin, &first);
      } else {
        uses_.resize(begin);
      }
      if (s_.NullCost[static_cast<size_t>(row)] == Search::kInfinite) return false;
    }
    return true;
  }

  void MakeWays(const Fact& fact) {
    const Grammar& g = s_.G;
    const SymbolId x = s_.Solved;
    switch (fact.Kind) {
      case FactKind::Nullable:
        for (const std::int32_t r : s_.RulesOf[fact.Row]) {
          const Rule& rule = g.Rules[static_cast<size_t>(r)];
          const size_t begin = uses_.size();
          if (PushesNothing(rule) || Vanishing(rule.Rhs, 0, rule.Rhs.size(), fact)) {
            Keep(fact, Search::Reason{r, 0, 0}, begin, nullptr);
          } else {
            uses_.resize(begin);
          }
        }
        return;
      case FactKind::First:
        for (const std::int32_t r : s_.RulesOf[fact.Row]) {
          const Rule& rule = g.Rules[static_cast<size_t>(r)];
          if (PushesNothing(rule)) continue;
          Begins(fact, rule.Rhs, 0, [r](size_t j) { return Search::Reason{r, j, j}; });
        }
        return;
      case FactKind::Follow:
        if (fact.Row == 0 && x == SymbolTable::kEnd) {
          Keep(fact, Search::Reason{-1, 0, 0}, uses_.size(), nullptr);
        }
        for (const auto& place : s_.PlacesOf[fact.Row]) {
          const std::int32_t r = place.first;  // named, not bound: lambdas take them
          const size_t i = place.second;
          const Rule& rule = g.Rules[static_cast<size_t>(r)];
          const size_t length = rule.Rhs.size();
          const size_t at = i;
          if (!Begins(fact, rule.Rhs, i + 1, [r, at](size_t j) {
                return Search::Reason{r, at, j};
              }))
            continue;
          const size_t begin = uses_.size();
          const Fact follow{FactKind::Follow, static_cast<size_t>(g.Symbols.Row(rule.Lhs)), x};
          if (Vanishing(rule.Rhs, i + 1, length, fact)) {
            Keep(fact, Search::Reason{r, i, length}, begin, &follow);
          } else {
            uses_.resize(begin);
          }
        }
        return;
      case FactKind::Cell: {
        // As the table reads a rule: from FIRST of its right side, but "$" there only in a
        // column of its own; from FOLLOW of its left side when the right side vanishes.
        const Rule& rule = g.Rules[static_cast<size_t>(cellRule_)];
        const size_t length = rule.Rhs.size();
        const std::int32_t r = cellRule_;
        const bool endColumn = x == SymbolTable::kEnd && !fact.OwnColumn;
        const bool rest = endColumn || Begins(fact, rule.Rhs, 0, [r](size_t j) {
                            return Search::Reason{r, j, j};
                          });
        if (!rest || (!endColumn && x == SymbolTable::kEnd)) return;
        const size_t begin = uses_.size();
        const Fact follow{FactKind::Follow, fact.Row, x};
        if (Vanishing(rule.Rhs, 0, length, fact)) {
          Keep(fact, Search::Reason{r, length, length}, begin, &follow);
        } else {
          uses_.resize(begin);
        }
        return;
      }
    }
  }

  // The ways of a fact, cheapest first, made once.
  std::pair<size_t, size_t> WaysOf(const Fact& fact) {
    const auto [found, fresh] = made_.try_emplace(Search::Key(fact));
    if (fresh) {
      const size_t begin = ways_.size();
      MakeWays(fact);
      std::stable_sort(ways_.begin() + static_cast<std::ptrdiff_t>(begin), ways_.end(),
                       [](const Way& a, const Way& b) { return a.Estimate < b.Estimate; });
      found->second = {begin, ways_.size()};
    }
    return found->second;
  }

  // Whether the given facts lead from one to another along the uses of their ways.
  bool Reaches(const Fact& from, std::uint64_t to) {
    walk_.assign(1, from);
    ++stamp_;
    while (!walk_.empty()) {
      const Fact fact = walk_.back();
      walk_.pop_back();
      const std::uint64_t key = Search::Key(fact);
      if (key == to) return true;
      const auto found = state_.find(key);
      if (found == state_.end() || found->second < 0) continue;
      if (seen_[key] == stamp_) continue;
      seen_[key] = stamp_;
      const Way& way = ways_[static_cast<size_t>(found->second)];
      for (size_t k = way.Begin; k < way.End; ++k) walk_.push_back(uses_[k]);
    }
    return false;
  }

  // Gives the last open fact each of its ways in turn; the depth is at most the steps of the
  // proof to beat.
  void Try() {
    if (open_.empty()) {
      best_ = given_.size();
      found_ = true;
      s_.Chosen.clear();
      for (const Fact& fact : given_) {
        const std::uint64_t key = Search::Key(fact);
        s_.Chosen.emplace_back(key, ways_[static_cast<size_t>(state_[key])].Why);
      }
      return;
    }
    const Fact fact = open_.back();
    const std::uint64_t key = Search::Key(fact);
    const auto [begin, end] = WaysOf(fact);
    open_.pop_back();
    for (size_t w = begin; w < end && budget_ > 0; ++w) {
      --budget_;
      const Way way = ways_[w];
      size_t fresh = 0;
      bool cycle = false;
      for (size_t k = way.Begin; k < way.End && !cycle; ++k) {
        const auto found = state_.find(Search::Key(uses_[k]));
        if (found == state_.end()) {
          ++fresh;
        } else if (found->second >= 0) {
          cycle = Reaches(uses_[k], key);
        }
      }
      if (cycle || given_.size() + 1 + open_.size() + fresh >= best_) continue;
      state_[key] = static_cast<std::int32_t>(w);
      given_.push_back(fact);
      const size_t opened = open_.size();
      for (size_t k = way.Begin; k < way.End; ++k) {
        if (state_.find(Search::Key(uses_[k])) == state_.end()) Open(uses_[k]);
      }
      Try();
      for (size_t k = opened; k < open_.size(); ++k) state_.erase(Search::Key(open_[k]));
      open_.resize(opened);
      given_.pop_back();
      state_[key] = kOpen;
    }
    open_.push_back(fact);
  }

  Search& s_;
  std::int32_t cellRule_;
  size_t best_ = 0;
  size_t budget_ = 0;
  bool found_ = false;
  std::vector<Way> ways_;
  std::vector<Fact> uses_;
  std::unordered_map<std::uint64_t, std::pair<size_t, size_t>> made_;
  std::unordered_map<std::uint64_t, std::int32_t> state_;
  std::unordered_map<std::uint64_t, std::uint32_t> seen_;
  std::uint32_t stamp_ = 0;
  std::vector<Fact> open_;
  std::vector<Fact> given_;
  std::vector<Fact> walk_;
};

}  // namespace

bool Prover::Search::Shorten(const Fact& goal, std::int32_t cellRule, size_t steps) {
  if (steps > kLongest || G.Rules.size() > kMostRules) return false;
  if (RulesOf.empty() && G.Rows() > 0) {
    RulesOf.assign(G.Rows(), {});
    PlacesOf.assign(G.Rows(), {});
    for (size_t r = 0; r < G.Rules.size(); ++r) {
      const Rule& rule = G.Rules[r];
      const std::int32_t lhs = G.Symbols.Row(rule.Lhs);
      if (lhs < 0) continue;
      RulesOf[static_cast<size_t>(lhs)].push_back(static_cast<std::int32_t>(r));
      for (size_t i = 0; i < rule.Rhs.size(); ++i) {
        const std::int32_t row = RowOf(rule.Rhs[i]);
        if (row >= 0)
          PlacesOf[static_cast<size_t>(row)].emplace_back(static_cast<std::int32_t>(r), i);
      }
    }
  }
  Shortener shortener(*this, cellRule);
  return shortener.Run(goal, steps);
}

}  // namespace Orvane
