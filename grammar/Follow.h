#pragma once

#include "grammar/Grammar.h"

namespace Orvane {

// Fills FollowSets by passes over the rules until a pass inserts nothing; "$" is first in the
// start symbol's set.
void ComputeFollow(Grammar& grammar, const MessageSink& sink);

}  // namespace Orvane
