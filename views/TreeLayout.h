#pragma once

#include <vector>

#include "views/TreeModel.h"

namespace Orvane {

struct LayoutMetrics {
  double CharWidth = 7.3;  // one column of the monospace font
  double Padding = 8;      // between a label and the sides of its box
  double BoxHeight = 24;
  double Gap = 10;          // between neighbouring subtrees
  double LevelHeight = 60;  // from one depth to the next
  double Margin = 16;
};

struct NodeBox {
  double X = 0;  // centre
  double Y = 0;  // top
  double Width = 0;
};

struct TreeLayout {
  std::vector<NodeBox> Boxes;  // indexed like the tree's nodes
  double Width = 0;
  double Height = 0;
};

// A tidy layout: every subtree takes a band of its own, its leaves left to right in order, and
// every parent sits centred over its first and last child; a label wider than its children
// widens its band instead of overlapping a neighbour. y follows the depth. Two linear walks over
// the nodes, backwards from the leaves up for the bands, forwards from the root down for the
// positions: every node comes before its children.
TreeLayout LayOutTree(const Grammar& grammar, const ParseTree& tree,
                      const LayoutMetrics& metrics = {});

double LabelBoxWidth(std::string_view shownLabel, const LayoutMetrics& metrics);

}  // namespace Orvane
