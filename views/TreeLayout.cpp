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

Band BandOf(const FlatTree& tree, size_t i, double boxWidth, const std::vector<Band>& bands,
            double gap) {
  const size_t count = tree.Nodes[i].Node->SubNode.size();
  const double half = boxWidth / 2;
  if (count == 0) return {boxWidth, half, 0};
  const size_t first = tree.Nodes[i].FirstChild;
  const size_t last = first + count - 1;
  double span = gap * static_cast<double>(count - 1);
  for (size_t c = first; c <= last; ++c) span += bands[c].Width;
  const double lastAt = span - bands[last].Width;
  const double centre = (bands[first].Centre + lastAt + bands[last].Centre) / 2;
  const double left = std::max(half, centre);
  const double right = std::max(half, span - centre);
  return {left + right, left, left - centre};
}

}  // namespace

double LabelBoxWidth(const TTNode& node, const LayoutMetrics& metrics) {
  const auto columns = static_cast<double>(DisplayWidth(VisibleText(ShownLabel(node))));
  return std::max(columns, 1.0) * metrics.CharWidth + 2 * metrics.Padding;
}

TreeLayout LayOutTree(const FlatTree& tree, const LayoutMetrics& metrics) {
  TreeLayout layout;
  if (tree.Nodes.empty()) return layout;
  layout.Boxes.resize(tree.Nodes.size());
  std::vector<Band> bands(tree.Nodes.size());
  size_t depth = 0;
  for (size_t i = tree.Nodes.size(); i-- > 0;) {
    layout.Boxes[i].Width = LabelBoxWidth(*tree.Nodes[i].Node, metrics);
    bands[i] = BandOf(tree, i, layout.Boxes[i].Width, bands, metrics.Gap);
    depth = std::max(depth, tree.Nodes[i].Depth);
  }

  std::vector<double> left(tree.Nodes.size());
  left[0] = metrics.Margin;
  for (size_t i = 0; i < tree.Nodes.size(); ++i) {
    layout.Boxes[i].X = left[i] + bands[i].Centre;
    layout.Boxes[i].Y =
        metrics.Margin + static_cast<double>(tree.Nodes[i].Depth) * metrics.LevelHeight;
    double at = left[i] + bands[i].ChildrenAt;
    const size_t first = tree.Nodes[i].FirstChild;
    for (size_t c = first; c < first + tree.Nodes[i].Node->SubNode.size(); ++c) {
      left[c] = at;
      at += bands[c].Width + metrics.Gap;
    }
  }
  layout.Width = bands[0].Width + 2 * metrics.Margin;
  layout.Height = static_cast<double>(depth) * metrics.LevelHeight + metrics.BoxHeight +
                  2 * metrics.Margin + metrics.LevelHeight / 2;
  return layout;
}

}  // namespace Orvane
