#pragma once

#include <string>

#include "parse/Tree.h"

namespace Orvane {

// One line of bracket text for the tree under node. labelled off: the terminal leaves only,
// bracketed where a node has two or more non-empty pieces; labelled on: every node's label.
// Both walks use an explicit stack, whatever the depth of the tree.
std::string RenderTree(const TTNode& node, bool labelled);
// The same text, appended to out: a large tree's text is written once, where it is kept.
void AppendTree(std::string& out, const TTNode& node, bool labelled);

}  // namespace Orvane
