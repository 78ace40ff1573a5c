#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Recovery.h"
#include "parse/Run.h"
#include "parse/Token.h"
#include "text/Phrases.h"
#include "views/Steps.h"
#include "views/Trace.h"

namespace Orvane {

// The words of a recovering run: its errors, its trace, its tree.

// "skip", "pop": the names the JSON gives the actions.
const char* RecoveryActionName(RecoveryAction action);
// "expand", "match", "skip-empty", "skip", "pop", "accept": the names of the step kinds.
const char* RecoveryStepKindName(RecoveryStepKind kind);

// What happened and what the run did about it: "then missing before else: then popped".
std::string RecoveryErrorSentence(const Grammar& grammar, const std::vector<TokenCls>& tokens,
                                  const RecoveryError& error, Lang lang = Lang::En);
// The same after the token's place: "line 2, column 5: then missing before else: then popped".
std::string RecoveryErrorText(const Grammar& grammar, const std::vector<TokenCls>& tokens,
                              const RecoveryError& error, Lang lang = Lang::En);
// "no error", or the count and the first error with its place: for a status line.
std::string RecoveryStatusText(const Grammar& grammar, const std::vector<TokenCls>& tokens,
                               const std::vector<RecoveryError>& errors, Lang lang = Lang::En);

// The action column of a step: the rule, "match x", "skip x (error 2)", "pop A (error 1)",
// "accept".
std::string RecoveryStepAction(const Grammar& grammar, const RecoveryStep& step, Lang lang);

// The trace of a recovering run as a table, as WriteTraceText writes the plain one, then a line
// with the count of errors and one line for each. The run is made twice, first to measure.
RecoveryRun WriteRecoveryTraceText(const Grammar& grammar, SymbolId start,
                                   const std::vector<TokenCls>& tokens, const SyncTable& sync,
                                   std::ostream& out, const TraceWindow& window = {},
                                   Lang lang = Lang::En);

// {"rows": [ one row a line ], "steps", "accepted", "errors": [{"token", "line", "column", "top",
// "action", "text"}]}; each row as the plain trace's, its "kind" one of RecoveryStepKindName.
// "accepted" is true only for a run without an error. No row for a grammar without rules.
void StreamRecoveryTraceJson(const Grammar& grammar, const std::vector<TokenCls>& tokens,
                             const SyncTable& sync, Lang lang, std::ostream& out);

// The action column of a recorded step, as the recovering trace writes it.
std::string RecoveryStepText(const Grammar& grammar, const StepRun& run,
                             const RecoveryRecord& record, const std::vector<TokenCls>& tokens,
                             size_t step, Lang lang = Lang::En);

// The tree as WriteOutline writes it, where each popped symbol is marked missing with the number
// of its error, and each skipped token stands on a line of its own just before the subtree of the
// node that was on top when it was skipped (after the tree, when the bottom was on top).
void WriteRecoveryOutline(const Grammar& grammar, const RecoveryRun& run,
                          const std::vector<TokenCls>& tokens, std::ostream& out,
                          Lang lang = Lang::En);

}  // namespace Orvane
