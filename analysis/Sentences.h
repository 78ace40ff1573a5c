#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "grammar/Grammar.h"

namespace Orvane {

// The shortest sentence each row derives (fewest tokens, then fewest steps), or none when it
// derives no string of terminals; "#" and the empty symbol give no token.
std::vector<std::optional<std::vector<SymbolId>>> ShortestSentences(const Grammar& grammar);

// count sentences of row, each of at most maxTokens tokens, drawn at random but the same for the
// same seed on every machine. Every choice keeps a way to finish within maxTokens, and a long
// run of choices that add no token ends by the shortest way out, so it always terminates. None
// when even the shortest sentence is longer than maxTokens.
std::vector<std::vector<SymbolId>> RandomSentences(const Grammar& grammar, size_t row, size_t count,
                                                   size_t maxTokens, std::uint64_t seed);

}  // namespace Orvane
