#pragma once

#include <string>
#include <vector>

#include "analysis/Check.h"

namespace Orvane {

// Proof that a grammar with conflicts is ambiguous: a witness of one claim whose sentence another
// claim of the same cell also derives from the same point, so that the sentence has two leftmost
// derivations. FixAmbiguous's parameters (the sentence, the cell, the two rules), or empty when
// no proof was found within a small budget of short witnesses.
std::vector<std::string> ProveAmbiguity(const CheckReport& report);

}  // namespace Orvane
