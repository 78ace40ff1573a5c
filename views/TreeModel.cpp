/*
 * Gives the tree views their wording for a node's label and kind.
 */
#include "views/TreeModel.h"

#include <iterator>

namespace Orvane {

std::string_view ShownLabel(const Grammar& grammar, const ParseTree& tree, size_t node) {
  const std::string_view label = NodeLabel(grammar, tree, node);
  return label.empty() ? std::string_view("ε") : label;
}

bool ShowsEpsilon(const TTNode& node) {
  // A leaf labelled with the empty symbol itself already reads "ε", so it takes no mark.
  return node.Kind == NodeKind::Empty && node.Label != SymbolTable::kEmpty;
}

const char* NodeKindName(NodeKind kind) {
  // Indexed by enum value: keep NodeKind's order, since the assert checks only the count.
  constexpr const char* kNames[] = {"nonterminal", "terminal",   "unmatched",
                                    "empty",       "unexpanded", "error"};
  static_assert(std::size(kNames) == size_t(NodeKind::Error) + 1, "one for every NodeKind");
  return kNames[size_t(kind)];
}

}  // namespace Orvane
