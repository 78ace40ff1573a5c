#include "views/TreeModel.h"

#include "parse/Driver.h"
#include "text/Text.h"

namespace Orvane {
namespace {

NodeKind KindOf(const ParsedTree& tree, const TTNode& node) {
  if (&node == tree.Root.get() && node.Label.starts_with("$$ ")) return NodeKind::Error;
  if (!node.SubNode.empty()) return NodeKind::Nonterminal;
  if (!node.Label.empty() && IsTerminal(node.Label)) {
    return node.Token ? NodeKind::Terminal : NodeKind::Unmatched;
  }
  return tree.Pending.contains(&node) && !node.Label.empty() ? NodeKind::Unexpanded
                                                             : NodeKind::Empty;
}

}  // namespace

ParsedTree ParseForTree(const Grammar& grammar, const std::string& start,
                        const std::vector<TokenPtr>& tokens) {
  ParsedTree tree;
  tree.Root = ParseTokens(grammar, start, tokens, [&](const ParseStep& step) {
    if (step.Kind != StepKind::Error) return;
    for (const TTNodePtr& node : step.Stack) tree.Pending.insert(node.get());
  });
  return tree;
}

FlatTree FlattenTree(const ParsedTree& tree) {
  FlatTree flat{tree.Root, {}};
  if (!tree.Root) return flat;
  std::vector<FlatNode>& nodes = flat.Nodes;
  nodes.push_back({tree.Root.get(), KindOf(tree, *tree.Root), 0, 1, 0});
  for (size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].FirstChild = nodes.size();
    // Copied before push_back: growing the vector moves the element that i names.
    const TTNode& node = *nodes[i].Node;
    const size_t depth = nodes[i].Depth + 1;
    for (const TTNodePtr& child : node.SubNode) {
      nodes.push_back({child.get(), KindOf(tree, *child), i, 0, depth});
    }
  }
  return flat;
}

std::string_view ShownLabel(const TTNode& node) {
  return node.Label.empty() ? std::string_view("ε") : std::string_view(node.Label);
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
