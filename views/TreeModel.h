#pragma once

#include <string_view>

#include "grammar/Grammar.h"
#include "parse/Tree.h"

namespace Orvane {

// "nonterminal", "terminal", "unmatched", "empty", "unexpanded" or "error": the name the SVG
// classes and the tree JSON give a node kind.
const char* NodeKindName(NodeKind kind);

// The label as the views show it: the empty symbol as "ε".
std::string_view ShownLabel(const Grammar& grammar, const ParseTree& tree, size_t node);

// True for an empty nonterminal leaf, which the pictures mark with a small "ε".
bool ShowsEpsilon(const TTNode& node);

}  // namespace Orvane
