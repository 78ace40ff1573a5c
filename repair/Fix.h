#pragma once

#include <string>
#include <vector>

#include "analysis/Check.h"

namespace Orvane {

// What a step of fix does: removes what derives nothing or cannot be reached, drops an
// alternative written twice, substitutes a leading nonterminal, removes left recursion, names a
// cycle A =>+ A, or factors out a common prefix.
enum class FixStepKind {
  Unproductive,
  Unreachable,
  Duplicate,
  Substitute,
  LeftRecursion,
  Cycle,
  LeftFactor,
};
const char* KindName(FixStepKind kind);  // "unproductive", ..., "left-factor"

// One rewriting of the grammar, with the lines it replaced and the lines it wrote.
struct FixStep {
  FixStepKind Kind = FixStepKind::Unproductive;
  std::string Nonterminal;
  std::vector<std::string> Before;  // "A := x | y" lines
  std::vector<std::string> After;
  // Why, in plain words of any language: a phrase and its parameters.
  Phrase Why = Phrase::None;
  std::vector<std::string> WhyArgs;
};

std::string FixStepText(const FixStep& step, Lang lang = Lang::En);

struct FixResult {
  std::string Grammar;  // in the notation, one line per nonterminal, lines in CR LF
  std::vector<FixStep> Steps;
  CheckReport Check;  // the new grammar's check, witnesses included
  // When a conflict left is proven ambiguous, how (FixAmbiguous's parameters); else empty.
  std::vector<std::string> Ambiguity;
  // When the ambiguous cell keeps a rule by FOLLOW and a sentence that needs its rule by FIRST
  // is rejected (the dangling else): FixPreferFirst's parameters (the cell, the rule kept, the
  // sentence rejected, the rule a textbook keeps), and whether that choice accepts both
  // examples of the cell. Empty otherwise.
  std::vector<std::string> PreferFirst;
  bool PreferFirstAcceptsBoth = false;
};

// How a conflict left is ambiguous, or "" when none was proven.
std::string AmbiguityText(const FixResult& result, Lang lang = Lang::En);
// What the table's choice rejects and what a textbook chooses instead, or "".
std::string PreferFirstText(const FixResult& result, Lang lang = Lang::En);

// The standard transformations towards LL(1), each keeping the language and the start symbol:
// nonterminals that derive nothing or cannot be reached are removed, duplicate alternatives
// dropped, left recursion removed (direct, indirect and through nullable prefixes; a cycle
// A ⇒⁺ A is named and left), common prefixes factored out, repeatedly; then, while conflicts
// are left, a nonterminal of one put in place where it is used and the whole done again. The
// user's order of lines and alternatives is kept; new nonterminals are named after their origin
// with one or two primes, then a number after one prime (E', E'', E'3).
FixResult FixGrammar(const std::vector<std::string>& lines);

}  // namespace Orvane
