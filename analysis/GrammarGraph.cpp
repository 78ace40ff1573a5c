#include "analysis/GrammarGraph.h"

#include <cassert>

namespace Orvane {

// The sets are least fixed points: repeat over the productions until nothing is added,
//
//   productive(A) <- some production of A has only terminals, "#" and productive nodes
//   nullable(A)   <- some production of A has only "#", the empty symbol and nullable nodes
//
// run here as one pass over a work list: each production counts the nodes it still waits for,
// and a node settled wakes the productions that wait for it.

void GrammarGraph::Name(SymbolId id, size_t node) {
  assert(id >= 0 && !SymbolTable::IsTerminal(id) && id != SymbolTable::kEmpty && node < nodes_);
  if (size_t(id) >= nodeOf_.size()) nodeOf_.resize(size_t(id) + 1, -1);
  nodeOf_[size_t(id)] = static_cast<std::int32_t>(node);
}

void GrammarGraph::Add(size_t lhs, const std::vector<SymbolId>& rhs) {
  assert(lhs < nodes_);
  lhs_.push_back(static_cast<std::uint32_t>(lhs));
  symbols_.insert(symbols_.end(), rhs.begin(), rhs.end());
  begin_.push_back(symbols_.size());
}

GrammarGraph::Meets GrammarGraph::MeetsOf(SymbolId id) const {
  if (id == SymbolTable::kHash || id == SymbolTable::kEmpty) return Meets::Vanishing;
  if (SymbolTable::IsTerminal(id)) return Meets::Terminal;
  return NodeOf(id) >= 0 ? Meets::Node : Meets::Nothing;
}

bool GrammarGraph::Vanishes(SymbolId id, const Flags& nullable) const {
  switch (MeetsOf(id)) {
    case Meets::Vanishing:
      return true;
    case Meets::Node:
      return nullable[size_t(NodeOf(id))] != 0;
    default:
      return false;
  }
}

bool GrammarGraph::RestVanishes(size_t from, size_t end, const Flags& nullable) const {
  for (size_t k = from; k < end; ++k) {
    if (!Vanishes(symbols_[k], nullable)) return false;
  }
  return true;
}

GrammarGraph::Flags GrammarGraph::Reachable(size_t from) const {
  Flags reached(nodes_, 0);
  if (from >= nodes_) return reached;
  std::vector<std::vector<size_t>> productions(nodes_);
  for (size_t p = 0; p < lhs_.size(); ++p) productions[lhs_[p]].push_back(p);
  std::vector<size_t> work{from};
  reached[from] = 1;
  while (!work.empty()) {
    const size_t node = work.back();
    work.pop_back();
    for (const size_t p : productions[node]) {
      for (size_t k = begin_[p]; k < begin_[p + 1]; ++k) {
        const std::int32_t next = NodeOf(symbols_[k]);
        if (next >= 0 && !reached[size_t(next)]) {
          reached[size_t(next)] = 1;
          work.push_back(size_t(next));
        }
      }
    }
  }
  return reached;
}

GrammarGraph::Flags GrammarGraph::Settle(bool terminals) const {
  Flags settled(nodes_, 0);
  std::vector<size_t> missing(lhs_.size(), 0);
  std::vector<std::vector<size_t>> waitingOn(nodes_);
  std::vector<size_t> work;
  const auto settle = [&](size_t p) {
    if (!settled[lhs_[p]]) {
      settled[lhs_[p]] = 1;
      work.push_back(lhs_[p]);
    }
  };
  for (size_t p = 0; p < lhs_.size(); ++p) {
    bool blocked = false;
    for (size_t k = begin_[p]; k < begin_[p + 1]; ++k) {
      const Meets meets = MeetsOf(symbols_[k]);
      blocked |= meets == Meets::Nothing || (meets == Meets::Terminal && !terminals);
      if (meets != Meets::Node) continue;
      ++missing[p];
      waitingOn[size_t(NodeOf(symbols_[k]))].push_back(p);
    }
    if (blocked) missing[p] = static_cast<size_t>(-1);  // never counts down to 0
    if (missing[p] == 0) settle(p);
  }
  while (!work.empty()) {
    const size_t node = work.back();
    work.pop_back();
    for (const size_t p : waitingOn[node]) {
      if (missing[p] != static_cast<size_t>(-1) && --missing[p] == 0) settle(p);
    }
  }
  return settled;
}

GrammarGraph::Flags GrammarGraph::Productive() const { return Settle(true); }

GrammarGraph::Flags GrammarGraph::Nullable() const { return Settle(false); }

GrammarGraph::Edges GrammarGraph::LeftCorners(const Flags& nullable, bool units) const {
  Edges edges(nodes_);
  for (size_t p = 0; p < lhs_.size(); ++p) {
    ForEachLeftCorner(p, nullable, units, [&](size_t node) { edges[lhs_[p]].push_back(node); });
  }
  return edges;
}

GrammarGraph GraphOf(const Grammar& grammar, Reading reading) {
  GrammarGraph graph(grammar.Rows());
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    const SymbolId id = grammar.Symbols.RowSymbol(row);
    // A left side that reads as a terminal is a node only as a left side.
    if (!SymbolTable::IsTerminal(id) && id != SymbolTable::kEmpty) graph.Name(id, row);
  }
  static const std::vector<SymbolId> kNothing;
  for (const Rule& rule : grammar.Rules) {
    const std::int32_t lhs = grammar.Symbols.Row(rule.Lhs);
    if (lhs < 0) continue;
    const bool nothing = reading == Reading::Derived && PushesNothing(rule);
    graph.Add(size_t(lhs), nothing ? kNothing : rule.Rhs);
  }
  return graph;
}

}  // namespace Orvane
