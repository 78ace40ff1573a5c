#pragma once

#include <string>
#include <vector>

namespace Orvane::Reference {

// What a generated grammar must be, found again from its text alone by plain loops over the
// rules as strings, without the ids, the conflict collector or the checks of the code under test.
struct GrammarFacts {
  bool Reduced = false;  // every nonterminal reachable from the start and deriving a sentence
  bool Clean = false;    // every line "A := x | y" with known symbols, "#" alone, no repeats
  // Each table cell claimed more than once: every claim (rule, through FOLLOW) of it.
  struct Claim {
    std::string Rule;
    bool ViaFollow = false;
  };
  std::vector<std::vector<Claim>> Conflicts;
  bool AllFirstFirst() const;   // at least one conflict, each cell's claims all through FIRST
  bool AllFirstFollow() const;  // at least one, each cell one claim through each, two rules
};
GrammarFacts PlainGrammarFacts(const std::vector<std::string>& lines);

}  // namespace Orvane::Reference
