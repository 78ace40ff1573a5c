#include "views/TreeSvg.h"

#include <cmath>
#include <string>

#include "views/Visible.h"

namespace Orvane {
namespace {

constexpr std::string_view kStyle = R"(<style>
.edges path { stroke: #8a8f98; stroke-width: 1.2; fill: none; }
rect { stroke-width: 1.4; }
text { font-family: 'DejaVu Sans Mono', Menlo, Consolas, monospace; font-size: 12px; text-anchor: middle; fill: #1b1f24; }
.nonterminal rect { fill: #e3ecfb; stroke: #3b64b3; }
.terminal rect { fill: #fff4d6; stroke: #b07d00; }
.unmatched rect { fill: #ffffff; stroke: #c62828; stroke-dasharray: 4 3; }
.unmatched text { fill: #c62828; }
.empty rect { fill: #f3f3f3; stroke: #9e9e9e; stroke-dasharray: 2 2; }
.empty text, .unexpanded text { fill: #5f6368; }
.unexpanded rect { fill: #f3f3f3; stroke: #9e9e9e; stroke-dasharray: 6 3; }
.error rect { fill: #fde7e7; stroke: #c62828; }
.error text { fill: #b71c1c; }
text.eps { font-size: 11px; fill: #5f6368; }
</style>
)";

std::string XmlEscape(std::string_view text) {
  std::string out;
  // XML 1.0 allows no control characters, so they are spelt out first.
  for (const char c : VisibleText(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Coordinates with one decimal, trailing ".0" dropped: short and exact enough for a screen.
std::string Num(double value) {
  const long long tenths = std::llround(value * 10);
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text;
}

void WriteEdges(const FlatTree& tree, const TreeLayout& layout, const LayoutMetrics& metrics,
                std::ostream& out) {
  out << "<g class=\"edges\">\n";
  for (size_t i = 0; i < tree.Nodes.size(); ++i) {
    const size_t count = tree.Nodes[i].Node->SubNode.size();
    if (count == 0) continue;
    const NodeBox& from = layout.Boxes[i];
    const std::string start = "M" + Num(from.X) + " " + Num(from.Y + metrics.BoxHeight) + "L";
    out << "<path d=\"";
    for (size_t c = tree.Nodes[i].FirstChild; c < tree.Nodes[i].FirstChild + count; ++c) {
      out << start << Num(layout.Boxes[c].X) << ' ' << Num(layout.Boxes[c].Y);
    }
    out << "\"/>\n";
  }
  out << "</g>\n";
}

void WriteNode(const FlatNode& node, const NodeBox& box, const LayoutMetrics& metrics,
               std::ostream& out) {
  const bool terminal = node.Kind == NodeKind::Terminal || node.Kind == NodeKind::Unmatched;
  // The baseline a third of the font size below the middle centres the text without
  // dominant-baseline, which not every renderer honours.
  const double baseline = box.Y + metrics.BoxHeight / 2 + 4;
  out << "<g class=\"" << NodeKindName(node.Kind) << "\"><rect x=\"" << Num(box.X - box.Width / 2)
      << "\" y=\"" << Num(box.Y) << "\" width=\"" << Num(box.Width) << "\" height=\""
      << Num(metrics.BoxHeight) << "\" rx=\"" << (terminal ? Num(metrics.BoxHeight / 2) : "3")
      << "\"/><text x=\"" << Num(box.X) << "\" y=\"" << Num(baseline) << "\">"
      << XmlEscape(ShownLabel(*node.Node)) << "</text>";
  if (node.Kind == NodeKind::Empty && !node.Node->Label.empty()) {
    out << "<text class=\"eps\" x=\"" << Num(box.X) << "\" y=\""
        << Num(box.Y + metrics.BoxHeight * 1.6 + 4) << "\">ε</text>";
  }
  out << "</g>\n";
}

}  // namespace

void WriteSvg(const FlatTree& tree, std::ostream& out, const LayoutMetrics& metrics) {
  const TreeLayout layout = LayOutTree(tree, metrics);
  const std::string width = Num(layout.Width);
  const std::string height = Num(layout.Height);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height << "\" style=\"background:#ffffff\">\n"
      << kStyle;
  WriteEdges(tree, layout, metrics, out);
  for (size_t i = 0; i < tree.Nodes.size(); ++i)
    WriteNode(tree.Nodes[i], layout.Boxes[i], metrics, out);
  out << "</svg>\n";
}

}  // namespace Orvane
