#include "parse/Recovery.h"

#include <cassert>
#include <utility>

#include "parse/Driver.h"
#include "parse/DriverParts.h"

namespace Orvane {

SyncTable BuildSyncTable(const Grammar& grammar, std::span<const SymbolId> extra) {
  SyncTable sync;
  sync.Rows = grammar.Table.Rows;
  sync.Columns = grammar.Table.Columns;
  sync.Cells.assign(sync.Rows * sync.Columns, 0);
  const SymbolTable& symbols = grammar.Symbols;
  // "$" is the end marker's column, also where the grammar writes "$" as a terminal of its own:
  // a token "$" always selects that column.
  auto column = [&](SymbolId id) -> std::int32_t {
    if (id == SymbolTable::kEnd) return static_cast<std::int32_t>(grammar.EndColumn());
    return symbols.Has(id) && SymbolTable::IsTerminal(id) ? symbols.Column(id) : -1;
  };
  auto mark = [&](size_t row, SymbolId id) {
    const std::int32_t c = column(id);
    if (c < 0 || static_cast<size_t>(c) >= sync.Columns) return;
    if (!grammar.Table.Filled(row, static_cast<size_t>(c))) {
      sync.Cells[row * sync.Columns + static_cast<size_t>(c)] = 1;
    }
  };
  for (size_t row = 0; row < sync.Rows && row < grammar.FollowSets.size(); ++row) {
    for (const SymbolId id : grammar.FollowSets[row]) mark(row, id);
    for (const SymbolId id : extra) mark(row, id);
  }
  return sync;
}

namespace {

class Recoverer : DriverState {
 public:
  Recoverer(const Grammar& grammar, std::span<const SymbolId> ids,
            const std::vector<TokenCls>& tokens, const SyncTable& sync,
            const RecoveryObserver& observer)
      : DriverState(grammar, ids), tokens_(tokens), sync_(sync), observer_(observer) {}

  RecoveryRun Run(SymbolId start) { return observer_ ? Run<true>(start) : Run<false>(start); }

 private:
  template <bool kObserved>
  RecoveryRun Run(SymbolId start);
  template <bool kObserved>
  void Observe(RecoveryStepKind kind, std::int32_t applied = -1, std::int32_t error = -1) {
    if constexpr (kObserved) {
      observer_(RecoveryStep{kind, stack_, tree_, index_, applied, error});
    }
    ++run_.Steps;
  }
  // Records an error at the current token with top on the stack, and shows its step.
  template <bool kObserved>
  void Recover(RecoveryAction action, RecoveryReason reason, std::int32_t top) {
    RecoveryError error;
    error.Token = static_cast<std::uint32_t>(index_);
    error.Line = tokens_[index_].Line;
    error.Column = tokens_[index_].Column;
    error.Top = top == kEmptyStack ? SymbolTable::kEnd : StackSymbol(tree_, top);
    error.Node = top;
    error.Action = action;
    error.Reason = reason;
    error.Step = static_cast<std::uint32_t>(run_.Steps);
    run_.Errors.push_back(error);
    Observe<kObserved>(
        action == RecoveryAction::Skip ? RecoveryStepKind::Skip : RecoveryStepKind::Pop, -1,
        static_cast<std::int32_t>(run_.Errors.size() - 1));
    if (action == RecoveryAction::Pop) {
      // A missing symbol is an error node of the tree; the root keeps its kind, whose error
      // would make the whole tree an error tree.
      if (top > 0) tree_.Nodes[static_cast<size_t>(top)].Kind = NodeKind::Error;
      stack_.pop_back();
    } else {
      Advance();
    }
  }
  void Advance() {
    marks_.Clear();
    if (++index_ < ids_.size()) {
      tokenId_ = ids_[index_];
      column_ = columns_[static_cast<size_t>(tokenId_ + 1)];
    }
  }

  // The run with its tree.
  RecoveryRun Done() {
    run_.Tree = std::move(tree_);
    return std::move(run_);
  }

  const std::vector<TokenCls>& tokens_;
  const SyncTable& sync_;
  const RecoveryObserver& observer_;
  RecoveryRun run_;  // its errors and steps; the tree is tree_ until the run is done
  SymbolId tokenId_ = SymbolTable::kNone;
  std::int32_t column_ = -1;
};

// The loop of the plain run, where each of its errors becomes a skip or a pop.
template <bool kObserved>
RecoveryRun Recoverer::Run(SymbolId start) {
  Begin(start);
  if (ids_.empty()) return Done();

  const std::int32_t* const cells = grammar_.Table.Cells.data();
  const size_t width = grammar_.Table.Columns;
  const size_t endColumn = grammar_.EndColumn();
  tokenId_ = ids_[0];
  column_ = columns_[static_cast<size_t>(tokenId_ + 1)];
  // The current token's id and column in locals, which the tree's stores cannot alias; they are
  // read again after each step that consumes a token.
  SymbolId tokenId = tokenId_;
  std::int32_t column = column_;
  const auto reload = [&] {
    tokenId = tokenId_;
    column = column_;
  };
  while (index_ < ids_.size()) {
    // A "$" written in the program matched the bottom: what follows it is skipped, the end
    // marker too, as the plain run stops at the first of them.
    if (stack_.empty()) {
      Recover<kObserved>(RecoveryAction::Skip, RecoveryReason::AfterEnd, kEmptyStack);
      reload();
      continue;
    }
    const std::int32_t top = stack_.back();
    assert(stack_.front() == kStackBottom);
    const SymbolId label = StackSymbol(tree_, top);

    if (label == SymbolTable::kEmpty) {
      Observe<kObserved>(RecoveryStepKind::SkipEmpty);
      stack_.pop_back();
      continue;
    }
    if (SymbolTable::IsTerminal(label)) {  // "$", the bottom's label, is one too
      if (label == tokenId) {
        const bool last = top == kStackBottom && index_ + 1 == ids_.size();
        Observe<kObserved>(last ? RecoveryStepKind::Accept : RecoveryStepKind::Match);
        Matched(top);
        stack_.pop_back();
        Advance();
        reload();
      } else if (top == kStackBottom) {
        Recover<kObserved>(RecoveryAction::Skip, RecoveryReason::AfterEnd, top);
        reload();
      } else {
        Recover<kObserved>(RecoveryAction::Pop, RecoveryReason::Missing, top);
      }
      continue;
    }

    if (column < 0) {
      Recover<kObserved>(RecoveryAction::Skip, RecoveryReason::NotInGrammar, top);
      reload();
      continue;
    }
    const auto [row, cell] = RowAndCell(cells, width, label, column);
    if (cell == ParseTable::kNoRule) {
      if (row >= 0 && sync_.At(static_cast<size_t>(row), static_cast<size_t>(column))) {
        Recover<kObserved>(RecoveryAction::Pop, RecoveryReason::Missing, top);
      } else if (static_cast<size_t>(column) == endColumn) {
        Recover<kObserved>(RecoveryAction::Pop, RecoveryReason::Unexpected, top);
      } else {
        Recover<kObserved>(RecoveryAction::Skip, RecoveryReason::Unexpected, top);
        reload();
      }
      continue;
    }
    if (marks_.Repeats(static_cast<size_t>(row), stack_.size())) {
      Recover<kObserved>(RecoveryAction::Pop, RecoveryReason::Endless, top);
      continue;
    }
    Observe<kObserved>(RecoveryStepKind::Expand, cell);
    stack_.pop_back();
    ExpandNode(tree_, stack_, ruleNodes_.Of(static_cast<size_t>(cell)), top);
  }

  LeaveUnreached();
  return Done();
}

}  // namespace

RecoveryRun ParseRecovering(const Grammar& grammar, SymbolId start,
                            const std::vector<TokenCls>& tokens, const SyncTable& sync,
                            const RecoveryObserver& observer) {
  const std::vector<SymbolId> ids = FindTokenIds(grammar.Symbols, tokens);
  return Recoverer(grammar, ids, tokens, sync, observer).Run(start);
}

StepRun RecordRecoverySteps(const Grammar& grammar, SymbolId start,
                            const std::vector<TokenCls>& tokens, const SyncTable& sync,
                            RecoveryRecord& record) {
  StepRun run;
  run.Start = start;
  run.Steps.reserve(3 * tokens.size() + 16);
  record.Kinds.clear();
  record.Kinds.reserve(run.Steps.capacity());
  RecoveryRun made = ParseRecovering(grammar, start, tokens, sync, [&](const RecoveryStep& step) {
    StepRecord entry;
    switch (step.Kind) {
      case RecoveryStepKind::Expand:
        entry.Kind = StepKind::Expand;
        break;
      case RecoveryStepKind::SkipEmpty:
        entry.Kind = StepKind::SkipEmpty;
        break;
      case RecoveryStepKind::Skip:
      case RecoveryStepKind::Pop:
        entry.Kind = StepKind::Error;
        break;
      case RecoveryStepKind::Match:
      case RecoveryStepKind::Accept:
        entry.Kind = StepKind::Match;
        break;
    }
    entry.Top = step.Stack.empty() ? kEmptyStack : step.Stack.back();
    entry.Token = static_cast<std::uint32_t>(step.TokenIndex);
    entry.Depth = static_cast<std::uint32_t>(step.Stack.size());
    entry.Applied = step.Applied;
    run.Steps.push_back(entry);
    record.Kinds.push_back(step.Kind);
  });
  run.Steps.shrink_to_fit();
  record.Kinds.shrink_to_fit();
  run.Parse.Tree = std::move(made.Tree);
  run.Parse.Steps = run.Steps.size();
  run.Parse.Accepted = made.Errors.empty() && !run.Steps.empty();
  record.On = true;
  record.Sync = sync;
  record.Errors = std::move(made.Errors);
  LinkBelow(run);
  return run;
}

}  // namespace Orvane
