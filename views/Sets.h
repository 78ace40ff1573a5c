#pragma once

#include <functional>
#include <string>

#include "grammar/Grammar.h"
#include "text/Phrases.h"

namespace Orvane {

// The members of a set in their stored order, one space apart.
std::string SetText(const Grammar& grammar, const SymbolSet& set);

// One line per nonterminal, in the order of Nonterminals, under a heading: its name, whether it
// is nullable, its FIRST set and its FOLLOW set.
std::string RenderSets(const Grammar& grammar, Lang lang = Lang::En);

// The same text appended to out, line by line; flush, when given, is called after each line and
// may take the text so far away (it is called with out holding whole lines only).
void RenderSets(std::string& out, const Grammar& grammar, Lang lang,
                const std::function<void()>& flush);

}  // namespace Orvane
