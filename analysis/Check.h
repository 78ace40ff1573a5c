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

struct CheckReport {
  Grammar Analysed;                     // the grammar as the convert pass builds it
  std::vector<CellConflict> Conflicts;  // in the order of the conflict messages
  std::vector<Finding> Findings;        // conflicts first, then by kind as in CheckGrammar
  std::vector<int> RuleLines;           // the 1-based line of each rule of Analysed
  bool IsLL1() const { return Conflicts.empty() && !Analysed.Nonterminals.Empty(); }
  int Count(Severity level) const;
};

// A finding in plain words, without its line number.
std::string FindingText(const CheckReport& report, const Finding& finding, Lang lang = Lang::En);

// Analyses the grammar lines (as cut at CR LF) the way the convert pass does and lists what is
// wrong with them; passes, when given, receives what each pass of FIRST and FOLLOW inserted.
// Without witnesses the conflicts hold none (the findings are the same).
CheckReport CheckGrammar(const std::vector<std::string>& lines, SetPasses* passes = nullptr,
                         bool witnesses = true);

}  // namespace Orvane
