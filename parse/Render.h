#pragma once

#include <string>

#include "grammar/Grammar.h"
#include "parse/Tree.h"

namespace Orvane {

// One line of bracket text for the tree below node (the root by default). labelled off: the
// terminal leaves only, bracketed where a node has two or more non-empty pieces; labelled on:
// every node's label. Both walks use an explicit stack, whatever the depth of the tree.
std::string RenderTree(const Grammar& grammar, const ParseTree& tree, bool labelled,
                       size_t node = 0);
// The same text, appended to out: a large tree's text is written once, where it is kept.
void AppendTree(std::string& out, const Grammar& grammar, const ParseTree& tree, bool labelled,
                size_t node = 0);
// At least the length of either rendering of the whole tree: room for both can be made at once.
size_t RenderedSizeBound(const Grammar& grammar, const ParseTree& tree);

}  // namespace Orvane
