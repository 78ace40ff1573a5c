#pragma once

#include <functional>
#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Tree.h"

namespace Orvane {

enum class StepKind {
  Match,      // the top terminal matches the current token
  Expand,     // the top nonterminal is replaced by the right side of its table cell
  SkipEmpty,  // the top is the empty symbol of an empty alternative; it is popped
  Error,      // the parse stops; the root takes the label
};

// What one step of the driver is about to do, seen before the stack changes.
struct ParseStep {
  StepKind Kind;
  const std::vector<TTNodePtr>& Stack;  // bottom first, top last
  size_t TokenIndex;                    // index of the current token
  const Rule* Applied = nullptr;        // Expand: the rule of the cell
  const std::string* Label = nullptr;   // Error: the root's new label
};
using ParseObserver = std::function<void(const ParseStep&)>;

// Table-driven LL(1) parse of tokens from start. Errors become the root's label ("$$ ...");
// the root and the tree built so far are returned in every case.
TTNodePtr ParseTokens(const Grammar& grammar, const std::string& start,
                      const std::vector<TokenPtr>& tokens, const ParseObserver& observer = {});

}  // namespace Orvane
