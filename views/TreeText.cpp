#include "views/TreeText.h"

#include <string>
#include <vector>

#include "text/Visible.h"

namespace Orvane {
namespace {

const char* OutlineMark(NodeKind kind) {
  switch (kind) {
    case NodeKind::Empty:
      return "  (empty)";
    case NodeKind::Unmatched:
      return "  (not matched)";
    case NodeKind::Unexpanded:
      return "  (not expanded)";
    default:
      return "";
  }
}

std::string DotEscape(std::string_view text) {
  std::string out;
  for (const char c : VisibleText(text)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

const char* DotStyle(NodeKind kind) {
  switch (kind) {
    case NodeKind::Nonterminal:
      return "";
    case NodeKind::Terminal:
      return ", shape=ellipse, style=filled, fillcolor=\"#fff4d6\"";
    case NodeKind::Unmatched:
      return ", shape=ellipse, style=dashed, color=\"#c62828\", fontcolor=\"#c62828\"";
    case NodeKind::Empty:
      return ", style=\"rounded,dashed\", color=gray55, fontcolor=gray35";
    case NodeKind::Unexpanded:
      return ", style=\"rounded,dotted\", color=gray55, fontcolor=gray35";
    case NodeKind::Error:
      return ", style=\"rounded,filled\", fillcolor=\"#fde7e7\", color=\"#c62828\"";
  }
  return "";
}

}  // namespace

void WriteOutline(const Grammar& grammar, const ParseTree& tree, std::ostream& out) {
  struct Pending {
    size_t Node;
    size_t Depth;
  };
  std::vector<Pending> pending;
  if (!tree.Nodes.empty()) pending.push_back({0, 0});
  std::string line;
  while (!pending.empty()) {
    const auto [i, depth] = pending.back();
    pending.pop_back();
    const TTNode& node = tree.Nodes[i];
    line.assign(2 * std::min(depth, kOutlineIndentLevels), ' ');
    if (depth > kOutlineIndentLevels) {
      line += '(';
      line += std::to_string(depth);
      line += ") ";
    }
    line += VisibleText(ShownLabel(grammar, tree, i));
    line += OutlineMark(node.Kind);
    line += '\n';
    out << line;
    for (size_t c = node.SubNodeCount; c-- > 0;) pending.push_back({node.SubNode + c, depth + 1});
  }
}

void WriteDot(const Grammar& grammar, const ParseTree& tree, std::ostream& out) {
  out << "digraph tree {\n"
         "  ordering=out;\n"
         "  node [shape=box, style=rounded, fontname=\"monospace\"];\n";
  const std::vector<std::uint32_t> order = BreadthFirst(tree);
  for (size_t k = 0; k < order.size(); ++k) {
    const TTNode& node = tree.Nodes[order[k]];
    out << "  n" << k << " [label=\"" << DotEscape(ShownLabel(grammar, tree, order[k]));
    if (ShowsEpsilon(node)) out << "\\nε";
    out << '"' << DotStyle(node.Kind) << "];\n";
  }
  // In breadth-first order the children of each node follow those of the nodes before it.
  size_t firstChild = 1;
  for (size_t k = 0; k < order.size(); ++k) {
    const size_t count = tree.Nodes[order[k]].SubNodeCount;
    if (count == 0) continue;
    out << "  n" << k << " -> {";
    for (size_t c = 0; c < count; ++c) out << " n" << firstChild + c;
    out << " };\n";
    firstChild += count;
  }
  out << "}\n";
}

}  // namespace Orvane
