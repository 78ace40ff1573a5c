#pragma once

#include <optional>
#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "repair/Fix.h"

namespace Orvane {

// The grammar's lines with the nonterminal of row put in place of every use of it: each right
// side that uses it becomes one right side for each way of writing it out, and its own lines go.
// Nothing when it cannot be: the start symbol, a row that uses itself, one that nothing uses, or
// a result past maxAlternatives alternatives.
std::optional<std::vector<std::string>> InlineRow(const Grammar& grammar, size_t row,
                                                  size_t maxAlternatives);

// The lines of the nonterminals that change when row is inlined: the row's own and those that
// use it.
std::vector<std::string> LinesUsing(const Grammar& grammar, size_t row);

// Every line of the grammar in the notation, one per nonterminal with rules.
std::vector<std::string> GrammarLines(const Grammar& grammar);

}  // namespace Orvane
