#include "views/Steps.h"

#include <algorithm>

#include "analysis/Hints.h"

namespace Orvane {

StepRun RecordSteps(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens,
                    Lang lang) {
  StepRun run;
  run.Start = start;
  bool failed = false;
  run.Steps.reserve(3 * tokens.size() + 16);
  run.Tree = ParseTokens(grammar, start, tokens, [&](const ParseStep& step) {
    StepRecord record;
    record.Kind = step.Kind;
    record.Top = step.Stack.empty() ? kEmptyStack : step.Stack.back();
    record.Token = static_cast<std::uint32_t>(step.TokenIndex);
    record.Depth = static_cast<std::uint32_t>(step.Stack.size());
    record.Applied = step.Applied;
    run.Steps.push_back(record);
    if (step.Kind == StepKind::Error) {
      failed = true;
      run.Error = RejectionOf(grammar, step, tokens);
      if (step.TokenIndex < tokens.size()) {
        run.Hint = WordHint(grammar, tokens[step.TokenIndex].Symbol, lang);
      }
    }
  });
  run.Steps.shrink_to_fit();
  run.Accepted = !failed && !run.Steps.empty();
  LinkBelow(run);
  return run;
}

void LinkBelow(StepRun& run) {
  const std::vector<TTNode>& nodes = run.Tree.Nodes;
  run.Below.assign(nodes.size(), kStackBottom);
  // Parents come before their children, so a last child finds its parent's entry made.
  for (size_t v = 0; v < nodes.size(); ++v) {
    const TTNode& node = nodes[v];
    for (std::uint32_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c) {
      const bool last = c + 1 == node.SubNode + node.SubNodeCount;
      run.Below[c] = last ? run.Below[v] : static_cast<std::int32_t>(c + 1);
    }
  }
}

std::vector<std::int32_t> StackAt(const StepRun& run, size_t step, size_t limit) {
  std::vector<std::int32_t> stack;
  if (step >= run.Steps.size()) return stack;
  const StepRecord& record = run.Steps[step];
  std::int32_t entry = record.Top;
  for (size_t k = 0; k < record.Depth && k < limit && entry != kEmptyStack; ++k) {
    stack.push_back(entry);
    if (entry == kStackBottom) break;
    entry = run.Below[static_cast<size_t>(entry)];
  }
  return stack;
}

SymbolId EntrySymbol(const StepRun& run, std::int32_t entry) {
  if (entry == 0) return run.Start;
  return StackSymbol(run.Tree, entry);
}

std::string StepAction(const Grammar& grammar, const StepRun& run, size_t step, Lang lang) {
  const StepRecord& record = run.Steps[step];
  const SymbolId top = record.Top == kEmptyStack ? SymbolTable::kEnd : EntrySymbol(run, record.Top);
  return StepActionText(grammar, record.Kind, top, record.Applied, run.Tree.ErrorLabel, lang);
}

void StepRow(const Grammar& grammar, const StepRun& run, const std::vector<TokenCls>& tokens,
             size_t step, TraceRow& row, const TraceWindow& window, Lang lang) {
  const StepRecord& record = run.Steps[step];
  row.Step = step + 1;
  row.Kind = record.Kind;
  row.StackDepth = record.Depth;
  row.Stack.clear();
  std::int32_t entry = record.Top;
  for (size_t k = 0; k < record.Depth && k < window.StackSymbols && entry != kEmptyStack; ++k) {
    row.Stack.push_back(grammar.Name(EntrySymbol(run, entry)));
    if (entry == kStackBottom) break;
    entry = run.Below[static_cast<size_t>(entry)];
  }
  std::reverse(row.Stack.begin(), row.Stack.end());
  const size_t at = std::min<size_t>(record.Token, tokens.size());
  row.Remaining = tokens.size() - at;
  row.Input.clear();
  const size_t end = at + std::min(row.Remaining, window.InputTokens);
  for (size_t i = at; i < end; ++i) row.Input.push_back(tokens[i].Symbol);
  row.Action = StepAction(grammar, run, step, lang);
}

}  // namespace Orvane
