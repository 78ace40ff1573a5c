#pragma once

#include <string>
#include <vector>

#include "grammar/Grammar.h"

namespace Orvane::Reference {

// One error of the recovery, as plainly as it can be told.
struct PlainRecoveryError {
  size_t Token = 0;
  std::string Top;    // the symbol on top; "$" for the bottom and for a stack already emptied
  char Action = 's';  // 's' skip, 'p' pop
  bool operator==(const PlainRecoveryError&) const = default;
};

// Panic-mode recovery written from its rules alone, over texts: the table, FOLLOW sets and
// terminals from PlainAnalysis, the stack a vector of nodes that know their parents, an endless
// expansion found by walking up the parents expanded since the last token was consumed. Slow on
// purpose; the tests hold the real recovery to it. words ends with the end marker "$".
std::vector<PlainRecoveryError> PlainRecover(const Grammar& grammar,
                                             const std::vector<std::string>& words,
                                             const std::vector<std::string>& sync = {});

}  // namespace Orvane::Reference
