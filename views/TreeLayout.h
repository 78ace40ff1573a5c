#pragma once

#include <cstdint>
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
  double Widest = 0;  // the widest box
};

// A tidy layout (Walker's algorithm in the linear time of Buchheim, Jünger and Leipert):
// subtrees side by side as closely as their contours allow, leaves in order, every parent
// centred over its first and last child, no two boxes of one depth closer than Gap; y follows
// the depth. Two loops over the nodes, without recursion, whatever the tree's depth.
//
// A node marked in folded (indexed like the nodes) is laid out as a leaf and its descendants are
// hidden: their boxes have no width and stand where the folded node stands.
TreeLayout LayOutTree(const Grammar& grammar, const ParseTree& tree,
                      const LayoutMetrics& metrics = {},
                      const std::vector<std::uint8_t>* folded = nullptr);

double LabelBoxWidth(std::string_view shownLabel, const LayoutMetrics& metrics);

}  // namespace Orvane
