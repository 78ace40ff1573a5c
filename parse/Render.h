#pragma once

#include <string>
#include <string_view>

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
// before, the compact text of the whole tree, between, then its labelled text: both renderings
// written in one walk, into room made once at their exact length.
std::string RenderBoth(const Grammar& grammar, const ParseTree& tree, std::string_view before,
                       std::string_view between);

}  // namespace Orvane
