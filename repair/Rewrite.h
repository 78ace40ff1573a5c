#pragma once

#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "repair/Fix.h"

namespace Orvane {

// What the transformations made: the grammar in the notation, one line per nonterminal, lines in
// CR LF, and the steps that made it, in order.
struct Rewriting {
  std::string Grammar;
  std::vector<FixStep> Steps;
};

// Rewrites the grammar as read towards LL(1), the way FixGrammar describes, over alternatives of
// symbol ids; new nonterminals take names the grammar's symbol table has not used.
Rewriting RewriteTowardsLL1(const Grammar& read);

}  // namespace Orvane
