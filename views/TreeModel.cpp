/*
 * Turns a node's kind and label into the words and marks the views print, with ε standing in for
 * an empty label.
 */
#include "views/TreeModel.h"

namespace Orvane {

std::string_view ShownLabel(const Grammar& grammar, const ParseTree& tree, size_t node) {
  const std::string_view label = NodeLabel(grammar, tree, node);
  return label.empty() ? std::string_view("ε") : label;
}

bool ShowsEpsilon(const TTNode& node) {
  // A node whose label is the empty symbol already reads ε, so it gets no second mark.
  return node.Kind == NodeKind::Empty && node.Label != SymbolTable::kEmpty;
}

const char* NodeKindName(NodeKind kind) {
  switch (kind) {
    case NodeKind::Nonterminal:
      return "nonterminal";
    case NodeKind::Terminal:
      return "terminal";
    case NodeKind::Unmatched:
      return "unmatched";
    case NodeKind::Empty:
      return "empty";
    case NodeKind::Unexpanded:
      return "unexpanded";
    case NodeKind::Error:
      return "error";
  }
  return "";
}

}  // namespace Orvane
