/*
 * Streams a parse tree as one SVG document. The layout fixes the place of the boxes first; then
 * the header, the style sheet, the edges and the node groups are appended to one shared buffer.
 * Edges come before nodes because SVG paints in document order, so the boxes lie on top. The
 * buffer goes to the stream between elements once it is large enough, and its last part when
 * WriteSvg returns.
 */
#include "views/TreeSvg.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "text/Visible.h"
#include "views/NodeStyles.h"

namespace Orvane {
namespace {

void AppendXml(std::string& out, std::string_view text) {
  // XML 1.0 allows no control characters, so they are spelt out first.
  const std::string visible = VisibleText(text);
  // Start of the run not yet copied. For a&b the run a is appended at the escape, plain moves to
  // 2, and the append after the loop adds b.
  size_t plain = 0;
  for (size_t i = 0; i < visible.size(); ++i) {
    const char* escape = nullptr;
    switch (visible[i]) {
      case '&':
        escape = "&amp;";
        break;
      case '<':
        escape = "&lt;";
        break;
      case '>':
        escape = "&gt;";
        break;
      case '"':
        escape = "&quot;";
        break;
      case '\'':
        escape = "&apos;";
        break;
      default:
        continue;
    }
    out.append(visible, plain, i - plain);
    out += escape;
    plain = i + 1;
  }
  out.append(visible, plain);
}

// Coordinates with one decimal, trailing ".0" dropped: short and exact enough for a screen.
void AppendNum(std::string& out, double value) {
  // Rounding comes first, so the units and the tenth agree: 2.96 becomes 30 tenths and prints as
  // 3, 12.34 becomes 123 and prints as 12.3.
  const long long tenths = std::llround(value * 10);
  // At most 18 digits, a sign, a point and one decimal: 21 characters.
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, tenths / 10).ptr;
  if (tenths % 10 != 0) {
    *end++ = '.';
    // The tenths of a negative value are negative too; the sign stands before the units.
    *end++ = static_cast<char>('0' + std::llabs(tenths % 10));
  }
  out.append(digits, end);
}

// Written in pieces of about a megabyte: a tree of millions of nodes is never one string.
class Chunks {
 public:
  explicit Chunks(std::ostream& out) : out_(out) {}
  // The stream must outlive this object, since the remainder is written here.
  ~Chunks() { Flush(); }
  // Callers hold this reference across flushes, which works because Flush empties the same string
  // in place.
  std::string& Text() { return text_; }
  void Maybe() {
    if (text_.size() >= (1u << 20)) Flush();
  }
  void Flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  std::ostream& out_;
  std::string text_;
};

void WriteEdges(const ParseTree& tree, const std::vector<std::uint32_t>& order,
                const TreeLayout& layout, const LayoutMetrics& metrics, Chunks& chunks) {
  std::string& out = chunks.Text();
  out += "<g class=\"edges\">\n";
  for (const std::uint32_t i : order) {
    const TTNode& node = tree.Nodes[i];
    if (node.SubNodeCount == 0) continue;
    const NodeBox& from = layout.Boxes[i];
    out += "<path d=\"";
    // One path serves all children of a node, each line going from the parent's bottom middle to
    // the child's top middle. With the default metrics a root at top 16 starts its lines at 40 and
    // they end at 76.
    for (size_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c) {
      out += 'M';
      AppendNum(out, from.X);
      out += ' ';
      AppendNum(out, from.Y + metrics.BoxHeight);
      out += 'L';
      AppendNum(out, layout.Boxes[c].X);
      out += ' ';
      AppendNum(out, layout.Boxes[c].Y);
    }
    out += "\"/>\n";
    chunks.Maybe();
  }
  out += "</g>\n";
}

void WriteNode(const Grammar& grammar, const ParseTree& tree, size_t i, const NodeBox& box,
               const LayoutMetrics& metrics, std::string& out) {
  const TTNode& node = tree.Nodes[i];
  // The baseline a third of the font size below the middle centres the text without
  // dominant-baseline, which not every renderer honours.
  const double baseline = box.Y + metrics.BoxHeight / 2 + 4;
  out += "<g class=\"";
  out += NodeKindName(node.Kind);
  out += "\"><rect x=\"";
  AppendNum(out, box.X - box.Width / 2);
  out += "\" y=\"";
  AppendNum(out, box.Y);
  out += "\" width=\"";
  AppendNum(out, box.Width);
  out += "\" height=\"";
  AppendNum(out, metrics.BoxHeight);
  out += "\" rx=\"";
  if (StyleOf(node.Kind).Round) {
    AppendNum(out, metrics.BoxHeight / 2);
  } else {
    out += '3';
  }
  out += "\"/><text x=\"";
  AppendNum(out, box.X);
  out += "\" y=\"";
  AppendNum(out, baseline);
  out += "\">";
  AppendXml(out, ShownLabel(grammar, tree, i));
  out += "</text>";
  if (ShowsEpsilon(node)) {
    out += "<text class=\"eps\" x=\"";
    AppendNum(out, box.X);
    out += "\" y=\"";
    // With a box height of 24 the baseline lies 18.4 below the box, inside the extra half level,
    // 30 by default, that the layout leaves under the deepest row.
    AppendNum(out, box.Y + metrics.BoxHeight * 1.6 + 4);
    out += "\">ε</text>";
  }
  out += "</g>\n";
}

}  // namespace

void WriteSvg(const Grammar& grammar, const ParseTree& tree, std::ostream& out,
              const LayoutMetrics& metrics) {
  const TreeLayout layout = LayOutTree(grammar, tree, metrics);
  const std::vector<std::uint32_t> order = BreadthFirst(tree);
  Chunks chunks(out);
  std::string& text = chunks.Text();
  std::string width;
  std::string height;
  AppendNum(width, layout.Width);
  AppendNum(height, layout.Height);
  text +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "width=\"" +
      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + ' ' + height +
      "\" style=\"background:#ffffff\">\n";
  text += TreeStyleSheet();
  WriteEdges(tree, order, layout, metrics, chunks);
  for (const std::uint32_t i : order) {
    WriteNode(grammar, tree, i, layout.Boxes[i], metrics, text);
    chunks.Maybe();
  }
  text += "</svg>\n";
}

}  // namespace Orvane
