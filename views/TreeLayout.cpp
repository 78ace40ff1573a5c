#include "views/TreeLayout.h"

#include <algorithm>

#include "views/Columns.h"
#include "views/Visible.h"

namespace Orvane {
namespace {

// The band of one subtree, relative to its left edge.
struct Band {
  double Width = 0;
  double Centre = 0;      // where the node itself sits
  double ChildrenAt = 0;  // where its first child's band begins
};

Band BandOf(const TTNode& node, double boxWidth, const std::vector<Band>& bands, double gap) {
  const double half = boxWidth / 2;
  if (node.SubNodeCount == 0) return {boxWidth, half, 0};
  const size_t first = node.SubNode;
  const size_t last = first + node.SubNodeCount - 1;
  double span = gap * static_cast<double>(node.SubNodeCount - 1);
  for (size_t c = first; c <= last; ++c) span += bands[c].Width;
  const double lastAt = span - bands[last].Width;
  const double centre = (bands[first].Centre + lastAt + bands[last].Centre) / 2;
  const double left = std::max(half, centre);
  const double right = std::max(half, span - centre);
  return {left + right, left, left - centre};
}

}  // namespace

double LabelBoxWidth(std::string_view shownLabel, const LayoutMetrics& metrics) {
  const auto columns = static_cast<double>(DisplayWidth(VisibleText(shownLabel)));
  return std::max(columns, 1.0) * metrics.CharWidth + 2 * metrics.Padding;
}

TreeLayout LayOutTree(const Grammar& grammar, const ParseTree& tree, const LayoutMetrics& metrics) {
  TreeLayout layout;
  const size_t count = tree.Nodes.size();
  if (count == 0) return layout;
  layout.Boxes.resize(count);
  std::vector<Band> bands(count);
  for (size_t i = count; i-- > 0;) {
    layout.Boxes[i].Width = LabelBoxWidth(ShownLabel(grammar, tree, i), metrics);
    bands[i] = BandOf(tree.Nodes[i], layout.Boxes[i].Width, bands, metrics.Gap);
  }

  std::vector<double> left(count);
  std::vector<std::uint32_t> depth(count, 0);
  std::uint32_t deepest = 0;
  left[0] = metrics.Margin;
  for (size_t i = 0; i < count; ++i) {
    const TTNode& node = tree.Nodes[i];
    layout.Boxes[i].X = left[i] + bands[i].Centre;
    layout.Boxes[i].Y = metrics.Margin + static_cast<double>(depth[i]) * metrics.LevelHeight;
    deepest = std::max(deepest, depth[i]);
    double at = left[i] + bands[i].ChildrenAt;
    for (size_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c) {
      left[c] = at;
      depth[c] = depth[i] + 1;
      at += bands[c].Width + metrics.Gap;
    }
  }
  layout.Width = bands[0].Width + 2 * metrics.Margin;
  layout.Height = static_cast<double>(deepest) * metrics.LevelHeight + metrics.BoxHeight +
                  2 * metrics.Margin + metrics.LevelHeight / 2;
  return layout;
}

}  // namespace Orvane
