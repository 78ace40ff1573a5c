/*
 * Reads labels off a finished tree and lists its nodes level by level, relying on each node's
 * children being adjacent.
 */
#include "parse/Tree.h"

namespace Orvane {

std::string_view NodeLabel(const Grammar& grammar, const ParseTree& tree, size_t node) {
  if (node == 0 && tree.Failed()) return tree.ErrorLabel;
  return grammar.Name(tree.Nodes[node].Label);
}

std::vector<std::uint32_t> BreadthFirst(const ParseTree& tree) {
  std::vector<std::uint32_t> order;
  if (tree.Nodes.empty()) return order;
  order.reserve(tree.Nodes.size());
  order.push_back(0);
  // The output doubles as the queue: i reads it from the front while children are appended behind.
  for (size_t i = 0; i < order.size(); ++i) {
    const TTNode& node = tree.Nodes[order[i]];
    for (std::uint32_t c = 0; c < node.SubNodeCount; ++c) order.push_back(node.SubNode + c);
  }
  return order;
}

}  // namespace Orvane
