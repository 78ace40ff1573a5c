#include "parse/Recovery.h"

#include <cassert>
#include <utility>

#include "parse/Driver.h"
#include "parse/DriverParts.h"
#include "text/Pages.h"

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

class Recoverer {
 public:
  Recoverer(const Grammar& grammar, const std::vector<TokenCls>& tokens, const SyncTable& sync,
            const RecoveryObserver& observer)
      : grammar_(grammar),
        tokens_(tokens),
        ids_(FindTokenIds(grammar.Symbols, tokens)),
        sync_(sync),
        observer_(observer),
        marks_(grammar.Table.Rows),
        ruleNodes_(grammar),
        columns_(TokenColumns(grammar)),
        rows_(SymbolRows(grammar.Symbols)) {}

  RecoveryRun Run(SymbolId start) { return observer_ ? Run<true>(start) : Run<false>(start); }

 private:
  template <bool kObserved>
  RecoveryRun Run(SymbolId start);
  template <bool kObserved>
  void Observe(RecoveryStepKind kind, std::int32_t applied = -1, std::int32_t error = -1) {
    if constexpr (kObserved) {
      observer_(RecoveryStep{kind, stack_, run_.Tree, index_, applied, error});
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
    error.Top = top == kEmptyStack ? SymbolTable::kEnd : StackSymbol(run_.Tree, top);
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
      if (top > 0) run_.Tree.Nodes[static_cast<size_t>(top)].Kind = NodeKind::Error;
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

  const Grammar& grammar_;
  const std::vector<TokenCls>& tokens_;
  const std::vector<SymbolId> ids_;
  const SyncTable& sync_;
  const RecoveryObserver& observer_;
  ExpansionMarks marks_;
  const RuleNodes ruleNodes_;
  const std::vector<std::int32_t> columns_;  // see TokenColumns
  const std::vector<std::int32_t> rows_;     // see SymbolRows
  RecoveryRun run_;
  std::vector<std::int32_t> stack_;
  size_t index_ = 0;
  SymbolId tokenId_ = SymbolTable::kNone;
  std::int32_t column_ = -1;
};

// The loop of the plain run, where each of its errors becomes a skip or a pop.
template <bool kObserved>
RecoveryRun Recoverer::Run(SymbolId start) {
  ParseTree& tree = run_.Tree;
  // Room for the nodes of a typical tree at once: pages not written to cost nothing.
  tree.Nodes.reserve(3 * ids_.size() + 16);
  AdviseHugePages(tree.Nodes.data(), tree.Nodes.capacity() * sizeof(TTNode));
  tree.Nodes.push_back(TTNode{start, -1, 0, 0, NewNodeKind(grammar_.Symbols, start)});
  stack_.reserve(64);
  stack_ = {kStackBottom, 0};
  if (ids_.empty()) return std::move(run_);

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
    const SymbolId label = StackSymbol(tree, top);

    if (label == SymbolTable::kEmpty) {
      Observe<kObserved>(RecoveryStepKind::SkipEmpty);
      stack_.pop_back();
      continue;
    }
    if (SymbolTable::IsTerminal(label)) {  // "$", the bottom's label, is one too
      if (label == tokenId) {
        const bool last = top == kStackBottom && index_ + 1 == ids_.size();
        Observe<kObserved>(last ? RecoveryStepKind::Accept : RecoveryStepKind::Match);
        if (top != kStackBottom) {
          TTNode& node = tree.Nodes[static_cast<size_t>(top)];
          node.Token = static_cast<std::int32_t>(index_);
          node.Kind = NodeKind::Terminal;
        }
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
    const std::int32_t row = rows_[static_cast<size_t>(label)];
    assert(row >= 0);  // every nonterminal on the stack came from a rule, which gave it a row
    const std::int32_t cell =
        row < 0 ? ParseTable::kNoRule
                : cells[static_cast<size_t>(row) * width + static_cast<size_t>(column)];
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
    ExpandNode(tree, stack_, ruleNodes_.Of(static_cast<size_t>(cell)), top);
  }

  // A "$" of the grammar's own can match the last token above the bottom: what stays on the
  // stack was never reached, and its nonterminals count as empty, as in the plain run.
  for (const std::int32_t entry : stack_) {
    if (entry == kStackBottom) continue;
    TTNode& node = tree.Nodes[static_cast<size_t>(entry)];
    if (node.Kind == NodeKind::Unexpanded) node.Kind = NodeKind::Empty;
  }
  return std::move(run_);
}

}  // namespace

RecoveryRun ParseRecovering(const Grammar& grammar, SymbolId start,
                            const std::vector<TokenCls>& tokens, const SyncTable& sync,
                            const RecoveryObserver& observer) {
  return Recoverer(grammar, tokens, sync, observer).Run(start);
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
