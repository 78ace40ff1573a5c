#pragma once

#include <vector>

#include "grammar/Grammar.h"

namespace Orvane {

// Fills Nullable and FirstSets by passes over the rules until a pass inserts nothing; passes,
// when given, receives the pass of every member and their number.
void ComputeFirst(Grammar& grammar, const MessageSink& sink, SetPasses* passes = nullptr);

// FIRST of rhs[start..]: "#" is added when every member from start on can vanish; a start past
// the end gives the empty set.
SymbolSet FirstOfSequence(const Grammar& grammar, const std::vector<SymbolId>& rhs, size_t start);

// True when the symbol can vanish: "#", the empty symbol, or a nullable nonterminal.
bool Vanishes(const Grammar& grammar, SymbolId symbol);

}  // namespace Orvane
