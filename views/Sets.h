#pragma once

#include <string>

#include "grammar/Grammar.h"

namespace Orvane {

// A nonterminal is nullable when "#" stands in its stored FIRST set.
bool IsNullable(const Grammar& grammar, size_t row);

// The members of a set in their stored order, one space apart.
std::string SetText(const SymbolList& set);

// One line per nonterminal, in the order of Nonterminals, under a heading: its name, whether it
// is nullable, its FIRST set and its FOLLOW set.
std::string RenderSets(const Grammar& grammar);

}  // namespace Orvane
