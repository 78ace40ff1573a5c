#pragma once

#include <string>
#include <vector>

#include "analysis/Conflicts.h"
#include "grammar/Grammar.h"

namespace Orvane {

enum class Severity { Error, Warning };

// What a finding is about. Slips of notation (Arrow to Bidi) are read as something else than
// the student likely meant.
enum class FindingKind {
  Conflict,
  IgnoredLine,
  Undefined,
  Unreachable,
  Unproductive,
  Cycle,
  LeftRecursion,
  EmptyAlternative,
  HashNotAlone,
  TerminalLhs,
  DollarTerminal,
  NoRules,
  Arrow,
  SecondAssign,
  EpsilonWord,
  QuotedTerminal,
  Invisible,
  Bidi,
  DuplicateAlternative,
  FullWidth,
};
const char* KindName(
    FindingKind kind);  // "conflict", "ignored-line", ..., "duplicate-alternative", "full-width"

// One thing a student should look at in a grammar.
struct Finding {
  Severity Level = Severity::Error;
  FindingKind Kind = FindingKind::Conflict;
  int Line = 0;  // 1-based line of the grammar text, 0 when the finding has no one line
  // What it says, in any language: a phrase and its parameters (symbols and texts of the
  // grammar), and for some a second phrase that names a detail ("a TAB"), given last.
  // A conflict's text is made from its entry of the report's Conflicts.
  Phrase Says = Phrase::None;
  std::vector<std::string> Args;
  Phrase Detail = Phrase::None;
  size_t Conflict = 0;  // index into Conflicts, for a conflict
};

// A grammar analysed: the one record of it that the check, the study views and the exercises
// share. AnalyseGrammar fills the grammar and its conflicts; CheckGrammar adds the findings. A
// rule's line is the rule's own (Analysed.Rules[r].Line).
struct CheckReport {
  Grammar Analysed;                     // the grammar as the convert pass builds it
  std::vector<CellConflict> Conflicts;  // every cell claimed more than once, in message order
  std::vector<Finding> Findings;        // conflicts first, then by kind; empty unless checked
  bool IsLL1() const { return Conflicts.empty() && !Analysed.Nonterminals.Empty(); }
  int Count(Severity level) const;
};

// Builds the grammar from its lines (as cut at CR LF) the way the convert pass does, with every
// conflict of its table (no witnesses, no findings); passes, when given, receives what each
// pass of FIRST and FOLLOW inserted. The one place the conflicts are collected.
CheckReport AnalyseGrammar(const std::vector<std::string>& lines, SetPasses* passes = nullptr);

// AnalyseGrammar, then what is wrong with the grammar: the findings, and with witnesses a
// sentence for each claim of each conflict (without, the conflicts hold none; the findings are
// the same).
CheckReport CheckGrammar(const std::vector<std::string>& lines, SetPasses* passes = nullptr,
                         bool witnesses = true);

}  // namespace Orvane
