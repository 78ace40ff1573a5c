#include "views/TreeText.h"

#include <string>
#include <vector>

#include "views/Visible.h"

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

void WriteOutline(const FlatTree& tree, std::ostream& out) {
  std::vector<size_t> pending;
  if (!tree.Nodes.empty()) pending.push_back(0);
  std::string line;
  while (!pending.empty()) {
    const FlatNode& node = tree.Nodes[pending.back()];
    pending.pop_back();
    line.assign(2 * std::min(node.Depth, kOutlineIndentLevels), ' ');
    if (node.Depth > kOutlineIndentLevels) line += "(" + std::to_string(node.Depth) + ") ";
    line += VisibleText(ShownLabel(*node.Node));
    line += OutlineMark(node.Kind);
    line += '\n';
    out << line;
    for (size_t i = node.Node->SubNode.size(); i-- > 0;) pending.push_back(node.FirstChild + i);
  }
}

void WriteDot(const FlatTree& tree, std::ostream& out) {
  out << "digraph tree {\n"
         "  ordering=out;\n"
         "  node [shape=box, style=rounded, fontname=\"monospace\"];\n";
  for (size_t i = 0; i < tree.Nodes.size(); ++i) {
    const FlatNode& node = tree.Nodes[i];
    out << "  n" << i << " [label=\"" << DotEscape(ShownLabel(*node.Node));
    if (node.Kind == NodeKind::Empty && !node.Node->Label.empty()) out << "\\nε";
    out << '"' << DotStyle(node.Kind) << "];\n";
  }
  for (size_t i = 0; i < tree.Nodes.size(); ++i) {
    const size_t count = tree.Nodes[i].Node->SubNode.size();
    if (count == 0) continue;
    out << "  n" << i << " -> {";
    for (size_t c = 0; c < count; ++c) out << " n" << tree.Nodes[i].FirstChild + c;
    out << " };\n";
  }
  out << "}\n";
}

}  // namespace Orvane
