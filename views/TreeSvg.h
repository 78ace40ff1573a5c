#pragma once

#include <ostream>

#include "views/TreeLayout.h"
#include "views/TreeModel.h"

namespace Orvane {

// A self-contained SVG picture of the tree: one group per node holding its box (a rect, whose
// class is the node's kind, NodeKindName) and its label, the edges below them. Empty nonterminal
// leaves carry a small "ε" under the box. Nodes and edges come in breadth-first order.
void WriteSvg(const Grammar& grammar, const ParseTree& tree, std::ostream& out,
              const LayoutMetrics& metrics = {});

}  // namespace Orvane
