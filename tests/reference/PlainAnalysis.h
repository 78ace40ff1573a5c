#pragma once

#include <string>
#include <vector>

#include "grammar/Grammar.h"

namespace Orvane::Reference {

// The analysis written as plainly as it can be: whole passes over every rule until a pass changes
// nothing, every lookup a linear walk over plain vectors, FIRST of a sequence walked afresh at
// every position. Slow on purpose; the tests and the fuzzer hold the real analysis to it.
struct PlainSets {
  std::vector<std::vector<std::string>> First;   // indexed like Grammar::FirstSets
  std::vector<std::vector<std::string>> Follow;  // indexed like Grammar::FollowSets
  std::vector<std::vector<std::string>> Table;   // each cell's rule as "A := x y", "" when empty
  std::vector<std::string> Messages;             // in the order they would be shown
  // The whole pass that inserted each member, parallel to First and Follow (0: FOLLOW's "$"
  // of the start symbol, before the passes), and how many whole passes ran.
  std::vector<std::vector<int>> FirstPass;
  std::vector<std::vector<int>> FollowPass;
  int FirstPasses = 0;
  int FollowPasses = 0;
};

// FIRST, FOLLOW and the table of a grammar whose rules and lists have been read; the rules are
// taken as texts, so nothing of the ids is trusted.
PlainSets PlainAnalysis(const Grammar& read);

// The same figures of an analysed grammar, as texts.
PlainSets AsTexts(const Grammar& analysed);

}  // namespace Orvane::Reference
