#pragma once

#include <ostream>

#include "text/Phrases.h"
#include "views/TreeModel.h"

namespace Orvane {

// One node per line, two spaces of indent per level, in the order of the bracket forms. A leaf
// that is not a matched terminal says what it is: "(empty)", "(not matched)", "(not expanded)"
// in English.
// Past kOutlineIndentLevels the indent stops growing and the line starts with its depth in
// parentheses, so a deep tree gives a text linear in its size.
void WriteOutline(const Grammar& grammar, const ParseTree& tree, std::ostream& out,
                  Lang lang = Lang::En);
inline constexpr size_t kOutlineIndentLevels = 32;

// Graphviz text: a directed graph with children in order, each kind of node styled apart. The
// nodes are numbered in breadth-first order.
void WriteDot(const Grammar& grammar, const ParseTree& tree, std::ostream& out);

}  // namespace Orvane
