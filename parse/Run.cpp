/*
 * Runs the parser once and reduces its steps to an outcome, a count and, on request, a compact
 * record of each step. RecordSteps wraps RunParse with an observer, then LinkBelow derives from
 * the finished tree what lies under each node. StackAt needs those links to rebuild a step's
 * stack.
 */
#include "parse/Run.h"

namespace Orvane {

ParseRun RunParse(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens,
                  const ParseObserver& observer) {
  ParseRun run;
  run.Tree = ParseTokens(grammar, start, tokens, [&](const ParseStep& step) {
    ++run.Steps;
    if (step.Kind == StepKind::Error) run.Error = RejectionOf(grammar, step, tokens);
    if (observer) observer(step);
  });
  // A parse that reported no step at all is not accepted, though it has no error either.
  run.Accepted = !run.Error && run.Steps > 0;
  return run;
}

StepRun RecordSteps(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens) {
  StepRun run;
  run.Start = start;
  run.Steps.reserve(3 * tokens.size() + 16);
  run.Parse = RunParse(grammar, start, tokens, [&](const ParseStep& step) {
    StepRecord record;
    record.Kind = step.Kind;
    record.Top = step.Stack.empty() ? kEmptyStack : step.Stack.back();
    record.Token = static_cast<std::uint32_t>(step.TokenIndex);
    record.Depth = static_cast<std::uint32_t>(step.Stack.size());
    record.Applied = step.Applied;
    run.Steps.push_back(record);
  });
  run.Steps.shrink_to_fit();
  // Waits for RunParse to return, as the links are read from the tree it stores in run.Parse.
  LinkBelow(run);
  return run;
}

void LinkBelow(StepRun& run) {
  const std::vector<TTNode>& nodes = run.Parse.Tree.Nodes;
  run.Below.assign(nodes.size(), kStackBottom);
  // Parents come before their children, so a last child finds its parent's entry made.
  for (size_t v = 0; v < nodes.size(); ++v) {
    const TTNode& node = nodes[v];
    for (std::uint32_t c = node.SubNode; c < node.SubNode + node.SubNodeCount; ++c) {
      const bool last = c + 1 == node.SubNode + node.SubNodeCount;
      // With children 1, 2, 3 under root 0: Below[1] = 2, Below[2] = 3, Below[3] = Below[0], the
      // bottom.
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
    // The bottom is listed but is no node, so it must not index Below.
    if (entry == kStackBottom) break;
    entry = run.Below[static_cast<size_t>(entry)];
  }
  return stack;
}

SymbolId EntrySymbol(const StepRun& run, std::int32_t entry) {
  if (entry == 0) return run.Start;
  return StackSymbol(run.Parse.Tree, entry);
}

}  // namespace Orvane
