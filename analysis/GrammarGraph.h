#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grammar/Grammar.h"

namespace Orvane {

// A grammar's nonterminals as the nodes of a graph and its productions as right sides of symbol
// ids, for the walks the check, the witnesses, the derivations and fix all need: what the start
// symbol reaches, what derives a string of terminals, what can vanish, what can begin what.
//
// On a right side a symbol is one of four things: "#" and the empty symbol, which vanish; a
// terminal (an even id: a text that reads as a terminal is one on a right side, whatever left
// side it heads); a node, an id given one with Name; or a nonterminal without a node, which
// derives nothing and reaches nothing. Every walk is a loop over a work list, costing the
// productions' size: none recurses.
class GrammarGraph {
 public:
  using Flags = std::vector<std::uint8_t>;         // one per node
  using Edges = std::vector<std::vector<size_t>>;  // per node, in the order of its productions

  explicit GrammarGraph(size_t nodes) : nodes_(nodes) {}

  // The nonterminal id stands for node on right sides.
  void Name(SymbolId id, size_t node);
  // Appends a production of lhs; productions are numbered from 0 in the order added.
  void Add(size_t lhs, const std::vector<SymbolId>& rhs);

  size_t Nodes() const { return nodes_; }
  size_t Productions() const { return lhs_.size(); }
  size_t Lhs(size_t production) const { return lhs_[production]; }

  // The nodes that from leads to through the right sides of its productions, from included.
  Flags Reachable(size_t from) const;
  // The nodes that derive a string of terminals.
  Flags Productive() const;
  // The nodes that derive the empty string.
  Flags Nullable() const;
  // Edges A -> B where B can begin a production of A, behind symbols that vanish by nullable;
  // with units, only where the rest of the production vanishes too, so that A =>+ B alone.
  // An edge comes once for each place it is found.
  Edges LeftCorners(const Flags& nullable, bool units = false) const;
  // Calls visit(node) for each left corner of one production, in the order of its symbols.
  template <typename Visit>
  void ForEachLeftCorner(size_t production, const Flags& nullable, bool units,
                         Visit&& visit) const {
    const size_t end = begin_[production + 1];
    for (size_t k = begin_[production]; k < end; ++k) {
      const std::int32_t node = NodeOf(symbols_[k]);
      if (node >= 0 && (!units || RestVanishes(k + 1, end, nullable))) visit(size_t(node));
      if (!Vanishes(symbols_[k], nullable)) break;
    }
  }

 private:
  // What a walk that settles nodes from their productions needs of one symbol.
  enum class Meets { Vanishing, Terminal, Node, Nothing };
  Meets MeetsOf(SymbolId id) const;
  std::int32_t NodeOf(SymbolId id) const {
    return id >= 0 && size_t(id) < nodeOf_.size() ? nodeOf_[size_t(id)] : -1;
  }
  bool Vanishes(SymbolId id, const Flags& nullable) const;
  bool RestVanishes(size_t from, size_t end, const Flags& nullable) const;
  // The least set of nodes closed under: a production whose every symbol is allowed, or a
  // settled node, settles its left side. Terminals are allowed when terminals is true.
  Flags Settle(bool terminals) const;

  size_t nodes_;
  std::vector<std::int32_t> nodeOf_;  // by id; -1: no node
  std::vector<std::uint32_t> lhs_;    // per production
  std::vector<size_t> begin_{0};      // production p's symbols: symbols_[begin_[p], begin_[p+1])
  std::vector<SymbolId> symbols_;
};

// How a rule's right side is read: every symbol as written, or as it derives, where a side that
// starts with "#" derives nothing whatever follows (as the analysis and the driver read it).
enum class Reading { Written, Derived };

// The grammar's rows as nodes, each rule a production (rules whose left side has no row are
// left out, so production and rule numbers agree for every grammar that reading builds).
GrammarGraph GraphOf(const Grammar& grammar, Reading reading);

}  // namespace Orvane
