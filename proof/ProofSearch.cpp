#include "proof/ProofSearch.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

namespace Orvane {
namespace {

using Cost = Prover::Search::Cost;

template <typename T>
using MinHeap =
    std::priority_queue<std::pair<Cost, T>, std::vector<std::pair<Cost, T>>, std::greater<>>;

bool Empty(SymbolId symbol) {
  return symbol == SymbolTable::kHash || symbol == SymbolTable::kEmpty;
}

}  // namespace

Prover::Search::Search(const Grammar& grammar) : G(grammar) {
  seen_.assign(G.Rows(), 0);
  Marks.assign(G.Rows(), 0);
  for (auto* kept : {&KeptNull, &KeptFirst, &KeptFollow}) kept->resize(G.Rows());
  ProveVanishing();
  MakeEdges();
}

std::int32_t Prover::Search::RowOf(SymbolId symbol) const {
  return G.Symbols.IsTerminal(symbol) || Empty(symbol) ? -1 : G.Symbols.Row(symbol);
}

bool Prover::Search::Vanishes(SymbolId symbol) const {
  if (Empty(symbol)) return true;
  const std::int32_t row = RowOf(symbol);
  return row >= 0 && NullCost[static_cast<size_t>(row)] != kInfinite;
}

// A rule is taken once every nonterminal of its right side is settled, at one plus their
// costs; the cheapest rule taken for a row settles it.
void Prover::Search::ProveVanishing() {
  const size_t rows = G.Rows();
  NullCost.assign(rows, kInfinite);
  NullRule.assign(rows, -1);
  std::vector<size_t> left(G.Rules.size(), 0);
  std::vector<Cost> sum(G.Rules.size(), 0);
  std::vector<std::vector<size_t>> waiting(rows);
  MinHeap<size_t> heap;
  for (size_t r = 0; r < G.Rules.size(); ++r) {
    const Rule& rule = G.Rules[r];
    if (G.Symbols.Row(rule.Lhs) < 0) continue;
    bool possible = true;
    for (const SymbolId symbol : rule.Rhs)
      possible = possible && (Empty(symbol) || RowOf(symbol) >= 0);
    if (PushesNothing(rule)) possible = true;
    if (!possible) continue;
    ++stamp_;
    if (!PushesNothing(rule)) {
      for (const SymbolId symbol : rule.Rhs) {
        const std::int32_t row = RowOf(symbol);
        if (row < 0 || seen_[static_cast<size_t>(row)] == stamp_) continue;
        seen_[static_cast<size_t>(row)] = stamp_;
        waiting[static_cast<size_t>(row)].push_back(r);
        ++left[r];
      }
    }
    if (left[r] == 0) heap.emplace(1, r);
  }
  while (!heap.empty()) {
    const auto [cost, r] = heap.top();
    heap.pop();
    const auto row = static_cast<size_t>(G.Symbols.Row(G.Rules[r].Lhs));
    if (NullCost[row] != kInfinite) continue;
    NullCost[row] = cost;
    NullRule[row] = static_cast<std::int32_t>(r);
    for (const size_t next : waiting[row]) {
      sum[next] = Add(sum[next], cost);
      if (--left[next] == 0) heap.emplace(Add(1, sum[next]), next);
    }
  }
}

void Prover::Search::MakeEdges() {
  const size_t rows = G.Rows();
  codeAt_.assign(1, 0);
  for (const Rule& rule : G.Rules) {
    for (const SymbolId symbol : rule.Rhs) {
      codes_.push_back(Empty(symbol)                  ? kEmptyCode
                       : G.Symbols.IsTerminal(symbol) ? kTerminalCode - symbol
                                                      : RowOf(symbol));
    }
    codeAt_.push_back(codes_.size());
  }
  firstOut_.assign(rows, {});
  followOut_.assign(rows, {});
  firstBy_.assign(G.Symbols.IdLimit() / 2 + 1, {});
  for (size_t r = 0; r < G.Rules.size(); ++r) {
    const Rule& rule = G.Rules[r];
    const std::int32_t lhs = G.Symbols.Row(rule.Lhs);
    if (lhs < 0) continue;
    const auto a = static_cast<size_t>(lhs);
    const auto index = static_cast<std::int32_t>(r);
    const std::vector<SymbolId>& rhs = rule.Rhs;
    // FIRST: left to right while the symbols before can vanish; a rule that begins with "#"
    // gives only "#".
    ++stamp_;
    Cost before = 0;
    for (size_t i = 0; i < rhs.size() && !PushesNothing(rule); ++i) {
      if (Empty(rhs[i])) continue;
      if (G.Symbols.IsTerminal(rhs[i])) {
        firstBy_[static_cast<size_t>(rhs[i]) / 2].push_back(Start{a, index, i, Add(1, before)});
        break;
      }
      const std::int32_t b = RowOf(rhs[i]);
      if (b < 0) break;
      const auto from = static_cast<size_t>(b);
      // A left-recursive place only leads back to the fact itself.
      if (from != a) firstOut_[from].push_back(Edge{a, index, i, Add(1, before)});
      if (NullCost[from] == kInfinite) break;
      if (seen_[from] != stamp_) before = Add(before, NullCost[from]);
      seen_[from] = stamp_;
    }
    // FOLLOW: right to left while everything after can vanish, FOLLOW(A) flows into each place.
    ++stamp_;
    Cost rest = 0;
    for (size_t i = rhs.size(); i-- > 0;) {
      const std::int32_t b = RowOf(rhs[i]);
      if (b >= 0 && static_cast<size_t>(b) != a) {
        followOut_[a].push_back(Edge{static_cast<size_t>(b), index, i, Add(1, rest)});
      }
      if (Empty(rhs[i])) continue;
      if (!Vanishes(rhs[i])) break;
      const auto row = static_cast<size_t>(b);
      if (seen_[row] != stamp_) rest = Add(rest, NullCost[row]);
      seen_[row] = stamp_;
    }
  }
}

// Dijkstra's search, its queue in buckets by cost while costs are small (every edge weighs one at
// least, so a bucket is full once it is reached), each bucket taken in row order as a heap of
// (cost, row) pairs would pop it; larger costs wait in a heap, after every bucket.
void Prover::Search::Settle(std::vector<Cost>& cost, std::vector<Reason>& why,
                            const std::vector<std::vector<Edge>>& out, bool tail) {
  constexpr Cost kBuckets = 1024;
  if (buckets_.size() < kBuckets) buckets_.resize(kBuckets);
  MinHeap<size_t> heap;
  Cost highest = 0;  // above the last bucket filled
  const auto push = [&](Cost c, size_t row) {
    if (c >= kBuckets) {
      heap.emplace(c, row);
      return;
    }
    buckets_[c].push_back(row);
    highest = std::max(highest, c + 1);
  };
  const auto relax = [&](Cost c, size_t row) {
    for (const Edge& edge : out[row]) {
      const Cost through = Add(c, edge.Weight);
      if (through >= cost[edge.Into]) continue;
      cost[edge.Into] = through;
      const size_t length = G.Rules[static_cast<size_t>(edge.Rule)].Rhs.size();
      why[edge.Into] = Reason{edge.Rule, edge.Position, tail ? length : edge.Position};
      push(through, edge.Into);
    }
  };
  for (size_t row = 0; row < cost.size(); ++row) {
    if (cost[row] != kInfinite) push(cost[row], row);
  }
  for (Cost c = 0; c < highest; ++c) {
    std::vector<size_t>& bucket = buckets_[c];
    std::sort(bucket.begin(), bucket.end());
    for (size_t k = 0; k < bucket.size(); ++k) {
      const size_t row = bucket[k];
      if (c != cost[row] || (k > 0 && bucket[k - 1] == row)) continue;
      relax(c, row);
    }
    bucket.clear();
  }
  while (!heap.empty()) {
    const auto [c, row] = heap.top();
    heap.pop();
    if (c != cost[row]) continue;
    relax(c, row);
  }
}

void Prover::Search::SolveFirst(SymbolId terminal) {
  First.assign(G.Rows(), kInfinite);
  FirstWhy.assign(G.Rows(), Reason{});
  for (const Start& start : firstBy_[static_cast<size_t>(terminal) / 2]) {
    if (start.Total >= First[start.Into]) continue;
    First[start.Into] = start.Total;
    FirstWhy[start.Into] = Reason{start.Rule, start.Position, start.Position};
  }
  Settle(First, FirstWhy, firstOut_, false);
}

// Each place of a nonterminal B takes terminal from what follows it, if that begins with it:
// walking each right side from its end, best is the cost of "terminal begins the symbols from
// here on" and from the position it comes from.
void Prover::Search::SolveFollow(SymbolId terminal) {
  Follow.assign(G.Rows(), kInfinite);
  FollowWhy.assign(G.Rows(), Reason{});
  if (terminal == SymbolTable::kEnd && G.Rows() > 0) Follow[0] = 1;
  const std::int32_t wanted = kTerminalCode - terminal;
  for (size_t r = 0; r < G.Rules.size(); ++r) {
    if (codeAt_[r] == codeAt_[r + 1] || G.Symbols.Row(G.Rules[r].Lhs) < 0) continue;
    const std::int32_t* codes = codes_.data() + codeAt_[r];
    Cost best = kInfinite;
    size_t from = 0;
    // The nonterminals between a place and from bear the mark: one that stands there twice
    // vanishes by one proof.
    std::uint32_t span = NextMark();
    for (size_t i = codeAt_[r + 1] - codeAt_[r]; i-- > 0;) {
      const std::int32_t b = codes[i];
      if (b >= 0 && best != kInfinite && Add(1, best) < Follow[static_cast<size_t>(b)]) {
        Follow[static_cast<size_t>(b)] = Add(1, best);
        FollowWhy[static_cast<size_t>(b)] = Reason{static_cast<std::int32_t>(r), i, from};
      }
      if (b == kEmptyCode) continue;
      if (b <= kTerminalCode) {
        best = b == wanted ? 0 : kInfinite;
        from = i;
        span = NextMark();
        continue;
      }
      if (b < 0) {
        best = kInfinite;
        span = NextMark();
        continue;
      }
      const auto row = static_cast<size_t>(b);
      const Cost own = First[row];
      const Cost null = Marks[row] == span ? 0 : NullCost[row];
      const Cost via =
          NullCost[row] == kInfinite || best == kInfinite ? kInfinite : Add(null, best);
      if (own <= via) {
        best = own;
        from = i;
        span = NextMark();
      } else {
        best = via;
        Marks[row] = span;
      }
    }
  }
  Settle(Follow, FollowWhy, followOut_, true);
}

std::uint32_t Prover::Search::AddStep(const ProofStep& step, const std::uint32_t* uses,
                                      size_t count) {
  ProofStore& store = *Store;
  const auto id = static_cast<std::uint32_t>(store.Steps.size());
  store.Steps.push_back(ProofStore::Step{step.Proves, step.Rule, static_cast<std::uint32_t>(count),
                                         step.Position, step.From, store.Uses.size()});
  store.Uses.insert(store.Uses.end(), uses, uses + count);
  if (InMerge.size() < store.Steps.size()) {
    InMerge.resize(std::max<size_t>(2 * InMerge.size(), 64), 0);
    InProof.resize(InMerge.size(), 0);
  }
  return id;
}

void Prover::Search::NewStore() {
  if (Store.use_count() == 1) {
    Store->Steps.clear();
    Store->Uses.clear();
  } else {
    Store = std::make_shared<ProofStore>();
  }
  // The stamps only grow, so that those of the steps stored before match no merge or proof to
  // come.
  if (++Stores == 0) {  // wrapped: no vanishing proof may keep a store that reads as this one
    for (Kept& kept : KeptNull) kept.Made = 0;
    Stores = 1;
  }
}

void Prover::Search::Solve(SymbolId terminal) {
  if (terminal == Solved) return;
  NewStore();
  ++Solves;  // the kept proofs of FIRST and FOLLOW were the last terminal's
  SolveFirst(terminal);
  SolveFollow(terminal);
  Solved = terminal;
}

}  // namespace Orvane
