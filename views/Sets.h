#pragma once

#include <string>

#include "grammar/Grammar.h"
#include "text/Phrases.h"

namespace Orvane {

// The members of a set in their stored order, one space apart.
std::string SetText(const Grammar& grammar, const SymbolSet& set);

// One line per nonterminal, in the order of Nonterminals, under a heading: its name, whether it
// is nullable, its FIRST set and its FOLLOW set.
std::string RenderSets(const Grammar& grammar, Lang lang = Lang::En);

}  // namespace Orvane
