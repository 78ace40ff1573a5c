#pragma once

#include <string>
#include <vector>

#include "grammar/Grammar.h"

namespace Orvane {

// Fills FirstSets by passes over the rules until a pass inserts nothing.
void ComputeFirst(Grammar& grammar, const MessageSink& sink);

// FIRST of rhs[start..]: "#" is added when every member from start on can vanish; a start past
// the end gives the empty set.
SymbolList FirstOfSequence(const Grammar& grammar, const std::vector<std::string>& rhs,
                           size_t start);

}  // namespace Orvane
