#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "grammar/Grammar.h"

namespace Orvane {

// What a node of the parse tree is; the driver says so as it makes and changes the node.
enum class NodeKind : std::uint8_t {
  Nonterminal,  // expanded, with children
  Terminal,     // matched a token
  Unmatched,    // a terminal leaf the parse stopped before
  Empty,        // a nonterminal expanded by an empty rule, or the empty symbol of one
  Unexpanded,   // a nonterminal leaf the parse stopped before
  Error,        // the root of an error tree (its label is the "$$ " message), or below the
                // root a symbol that a recovering run found missing (its label its symbol)
};

// One node of the parse tree, held in its ParseTree.
class TTNode {
 public:
  SymbolId Label = SymbolTable::kNone;  // the grammar symbol; the error root keeps its own
  std::int32_t Token = -1;              // index of the matched token, terminal nodes only
  std::uint32_t SubNode = 0;            // index of the first child; the children are adjacent
  std::uint32_t SubNodeCount = 0;
  NodeKind Kind = NodeKind::Unexpanded;
};

// A parse tree as one record: the nodes in the order the driver made them, the root first and
// every node before its children, so that a walk forwards meets parents before children and a
// walk backwards children before parents. Freeing it frees two vectors.
struct ParseTree {
  std::vector<TTNode> Nodes;
  std::string ErrorLabel;  // the root's label after a parse error ("$$ ..."), else empty

  bool Failed() const { return !Nodes.empty() && Nodes[0].Kind == NodeKind::Error; }
};

// The node's label as the renderings write it: its symbol's text, or the error root's message.
std::string_view NodeLabel(const Grammar& grammar, const ParseTree& tree, size_t node);

// The nodes in breadth-first order: the root first, then the children of each node in the order
// met, each node's children next to each other.
std::vector<std::uint32_t> BreadthFirst(const ParseTree& tree);

}  // namespace Orvane
