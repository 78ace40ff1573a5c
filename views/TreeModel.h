#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Tree.h"

namespace Orvane {

// What a node of the parse tree is, as the tree views draw it.
enum class NodeKind {
  Nonterminal,  // expanded, with children
  Terminal,     // matched a token
  Unmatched,    // a terminal leaf the parse stopped before
  Empty,        // a nonterminal expanded by an empty rule, or the empty symbol of one
  Unexpanded,   // a nonterminal leaf the parse stopped before
  Error,        // the root of an error tree; its label is the "$$ " message
};

// "nonterminal", "terminal", "unmatched", "empty", "unexpanded" or "error".
const char* NodeKindName(NodeKind kind);

// A parse tree and the nodes still on the stack when the parse stopped (none after a success),
// which tells an unexpanded nonterminal leaf from an empty one.
struct ParsedTree {
  TTNodePtr Root;
  std::unordered_set<const TTNode*> Pending;
};

ParsedTree ParseForTree(const Grammar& grammar, const std::string& start,
                        const std::vector<TokenPtr>& tokens);

struct FlatNode {
  const TTNode* Node = nullptr;
  NodeKind Kind = NodeKind::Nonterminal;
  size_t Parent = 0;      // the root's parent is itself
  size_t FirstChild = 0;  // the children are FirstChild .. FirstChild + Node->SubNode.size() - 1
  size_t Depth = 0;       // the root is at 0
};

// The tree in breadth-first order: the root first, the children of every node next to each
// other and after it. A walk forwards meets parents before children, a walk backwards children
// before parents, so no view needs recursion or a stack for the tree's depth.
struct FlatTree {
  TTNodePtr Root;  // keeps the nodes alive
  std::vector<FlatNode> Nodes;
};

FlatTree FlattenTree(const ParsedTree& tree);

// The label as the views show it: the empty symbol as "ε".
std::string_view ShownLabel(const TTNode& node);

}  // namespace Orvane
