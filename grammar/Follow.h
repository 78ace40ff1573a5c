#pragma once

#include "grammar/Grammar.h"

namespace Orvane {

// Fills FollowSets by passes over the rules until a pass inserts nothing; "$" is first in the
// start symbol's set.
// passes, when given, receives the pass of every member and their number.
void ComputeFollow(Grammar& grammar, const MessageSink& sink, SetPasses* passes = nullptr);

}  // namespace Orvane
