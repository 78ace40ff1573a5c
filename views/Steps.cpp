/*
 * Turns one recorded step of a finished run into display text or a table row on demand, by
 * following the run's stack links and slicing the token list instead of parsing again.
 */
#include "views/Steps.h"

#include <algorithm>

namespace Orvane {

std::string StepAction(const Grammar& grammar, const StepRun& run, size_t step, Lang lang) {
  const StepRecord& record = run.Steps[step];
  const SymbolId top = record.Top == kEmptyStack ? SymbolTable::kEnd : EntrySymbol(run, record.Top);
  return StepActionText(grammar, record.Kind, top, record.Applied, run.Parse.Tree.ErrorLabel, lang);
}

void StepRow(const Grammar& grammar, const StepRun& run, const std::vector<TokenCls>& tokens,
             size_t step, TraceRow& row, const TraceWindow& window, Lang lang) {
  const StepRecord& record = run.Steps[step];
  row.Step = step + 1;
  row.Kind = record.Kind;
  row.StackDepth = record.Depth;
  row.Stack.clear();
  std::int32_t entry = record.Top;
  // Walks from the top down; the bottom's name is pushed before the break, so kStackBottom never
  // indexes Below.
  for (size_t k = 0; k < record.Depth && k < window.StackSymbols && entry != kEmptyStack; ++k) {
    row.Stack.push_back(grammar.Name(EntrySymbol(run, entry)));
    if (entry == kStackBottom) break;
    entry = run.Below[static_cast<size_t>(entry)];
  }
  // Collected top first, shown top last.
  std::reverse(row.Stack.begin(), row.Stack.end());
  // Clamped so that the unsigned Remaining below cannot wrap.
  const size_t at = std::min<size_t>(record.Token, tokens.size());
  row.Remaining = tokens.size() - at;
  row.Input.clear();
  const size_t end = at + std::min(row.Remaining, window.InputTokens);
  for (size_t i = at; i < end; ++i) row.Input.push_back(tokens[i].Symbol);
  row.Action = StepAction(grammar, run, step, lang);
}

}  // namespace Orvane
