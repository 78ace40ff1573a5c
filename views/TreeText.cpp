/*
 * Prints a parse tree as text in two forms. The outline walks it depth first with a stack of its
 * own, so depth costs heap memory rather than call frames, and writes a line as it pops a node.
 * The Graphviz form lists the nodes by their place in the breadth-first order, then finds the
 * children's numbers by counting through that same order. Only the outline's marks depend on the
 * language.
 */
#include "views/TreeText.h"

#include <array>
#include <string>
#include <vector>

#include "text/Phrases.h"
#include "text/Visible.h"
#include "views/NodeStyles.h"

namespace Orvane {
namespace {

std::string OutlineMark(NodeKind kind, Lang lang) {
  switch (kind) {
    case NodeKind::Empty:
      return "  " + Say(lang, Phrase::OutlineEmpty);
    case NodeKind::Unmatched:
      return "  " + Say(lang, Phrase::OutlineUnmatched);
    case NodeKind::Unexpanded:
      return "  " + Say(lang, Phrase::OutlineUnexpanded);
    default:
      return "";
  }
}

std::string DotEscape(std::string_view text) {
  std::string out;
  for (const char c : VisibleText(text)) {
    // Runs after VisibleText, so backslashes that it yields are doubled too; Graphviz would
    // otherwise read them as escapes.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// Graphviz's attributes of a kind, in the table's colours. The greys of the empty and the
// unexpanded nodes are Graphviz's own names, which orvane-cli has always written.
std::string DotAttributes(NodeKind kind) {
  const NodeStyle& style = StyleOf(kind);
  const std::string shape = style.Round ? ", shape=ellipse" : "";
  const auto quoted = [](Rgb colour) { return '"' + HexColour(colour) + '"'; };
  switch (kind) {
    case NodeKind::Nonterminal:
      return "";
    case NodeKind::Terminal:
      return shape + ", style=filled, fillcolor=" + quoted(style.Fill);
    case NodeKind::Unmatched:
      return shape + ", style=dashed, color=" + quoted(style.Stroke) +
             ", fontcolor=" + quoted(style.Text);
    case NodeKind::Empty:
      // A style here replaces the default style=rounded set in WriteDot, so rounded is named again
      // to keep the corners.
      return ", style=\"rounded,dashed\", color=gray55, fontcolor=gray35";
    case NodeKind::Unexpanded:
      return ", style=\"rounded,dotted\", color=gray55, fontcolor=gray35";
    case NodeKind::Error:
      return ", style=\"rounded,filled\", fillcolor=" + quoted(style.Fill) +
             ", color=" + quoted(style.Stroke);
  }
  return "";
}

// Made once: a picture of millions of nodes writes one of these a node.
const std::string& DotStyle(NodeKind kind) {
  // Filled by each entry's Kind, so the table's order is free, but the kinds' values must stay
  // below its size.
  static const std::array<std::string, kNodeStyles.size()> kStyles = [] {
    std::array<std::string, kNodeStyles.size()> styles;
    for (const NodeStyle& style : kNodeStyles)
      styles[static_cast<size_t>(style.Kind)] = DotAttributes(style.Kind);
    return styles;
  }();
  return kStyles[static_cast<size_t>(kind)];
}

}  // namespace

void WriteOutline(const Grammar& grammar, const ParseTree& tree, std::ostream& out, Lang lang) {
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
    // Depth 3 gives 6 spaces; depth 40 gives 64 and then (40).
    line.assign(2 * std::min(depth, kOutlineIndentLevels), ' ');
    if (depth > kOutlineIndentLevels) {
      line += '(';
      line += std::to_string(depth);
      line += ") ";
    }
    line += VisibleText(ShownLabel(grammar, tree, i));
    line += OutlineMark(node.Kind, lang);
    line += '\n';
    out << line;
    // Pushed last to first, so that the first child is popped next and its whole subtree is
    // printed before its siblings.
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
    // Added after the escaping, so that Graphviz sees a single backslash and breaks the line.
    if (ShowsEpsilon(node)) out << "\\nε";
    out << '"' << DotStyle(node.Kind) << "];\n";
  }
  // In breadth-first order the children of each node follow those of the nodes before it.
  size_t firstChild = 1;
  // The root is n0. If it has two children they are n1 and n2, and firstChild becomes 3; a leaf n1
  // is skipped, so the children of n2 start at n3.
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
