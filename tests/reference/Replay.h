#pragma once

#include <string>

#include "grammar/Grammar.h"
#include "analysis/Conflicts.h"

namespace Orvane::Reference {

// Replays a witness as any reader would: from the start symbol, each rule on the leftmost
// nonterminal, "#" and the empty symbol deriving nothing. Returns "" when the witness is what it
// claims, else what is wrong.
std::string ReplayWitness(const Grammar& g, const TableClaim& claim, const Witness& w);

}  // namespace Orvane::Reference
