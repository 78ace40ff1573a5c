#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Run.h"
#include "parse/Token.h"
#include "parse/Tree.h"

namespace Orvane {

// Panic-mode recovery: a mode of the driver's run that goes on after an error, on the same
// tokens and the same table (cells claimed twice keep their first rule), so that one run finds
// every error of a program. On a program without an error it makes the plain run's steps and
// tree.
//
// With nonterminal A on top and token a:
//   a is no terminal of the grammar          skip a   (NotInGrammar)
//   M[A,a] holds a rule                      expand, as the plain run
//   a is in synch(A)                         pop A    (Missing: A missing before a)
//   otherwise                                skip a   (Unexpected); at the end marker pop A
// With terminal t on top and a token other than t: pop t (Missing). With the end marker on top
// and a token before the end: skip it (AfterEnd); so too every token after a "$" of the program
// that matched the bottom, the end marker included. An expansion that would repeat forever at the
// same token (left recursion, a cycle) pops A (Endless). Every action consumes a token or pops,
// and expansions at one token are bounded as in the plain run, so the run ends, in time linear
// in the tokens for a given grammar.

// Which cells are "synch": the empty cells under FOLLOW(A), and under the user's own tokens in
// every row. A cell with a rule is never synch. Rows and columns as the parse table's.
struct SyncTable {
  size_t Rows = 0;
  size_t Columns = 0;
  std::vector<std::uint8_t> Cells;  // 1 where synch

  bool At(size_t row, size_t column) const { return Cells[row * Columns + column] != 0; }
};

// synch(A) = FOLLOW(A), plus extra (terminals, or SymbolTable::kEnd for "$") in every row.
SyncTable BuildSyncTable(const Grammar& grammar, std::span<const SymbolId> extra = {});

enum class RecoveryAction : std::uint8_t { Skip, Pop };

enum class RecoveryReason : std::uint8_t {
  NotInGrammar,  // the token is no terminal of the grammar: skipped
  Missing,       // the top was expected before the token: popped
  Unexpected,    // the token starts nothing the top can derive: skipped, or the top popped at "$"
  Endless,       // expanding the top again at the same token would never end: popped
  AfterEnd,      // the program went on after its end: the token skipped
};

// One error of a recovering run, in the order they happen.
struct RecoveryError {
  std::uint32_t Token = 0;  // index of the current token
  std::uint32_t Line = 1;   // where that token begins, as TokenCls gives it
  std::uint32_t Column = 1;
  SymbolId Top = SymbolTable::kEnd;  // the symbol on top: "$" for the bottom or an empty stack
  // The node on top, kStackBottom or kEmptyStack. A popped node stays in the tree, missing, as an
  // error node (the root as it was); a token skipped with a node on top stands just before that
  // node's subtree.
  std::int32_t Node = -1;
  RecoveryAction Action = RecoveryAction::Skip;
  RecoveryReason Reason = RecoveryReason::Unexpected;
  std::uint32_t Step = 0;  // index of the step that recovers, from 0
};

enum class RecoveryStepKind : std::uint8_t {
  Expand,     // as the plain run
  Match,      // as the plain run
  SkipEmpty,  // as the plain run: the empty symbol of an empty alternative popped
  Skip,       // the current token skipped after an error
  Pop,        // the top popped after an error
  Accept,     // the end marker met the bottom: the run ends
};

// What one step is about to do, seen before the stack changes.
struct RecoveryStep {
  RecoveryStepKind Kind;
  std::span<const std::int32_t> Stack;  // node indices, bottom first, top last; may be empty
  const ParseTree& Tree;
  size_t TokenIndex;
  std::int32_t Applied = -1;  // Expand: the rule of the cell
  std::int32_t Error = -1;    // Skip, Pop: the index of its error
};
using RecoveryObserver = std::function<void(const RecoveryStep&)>;

// The whole run: the tree (popped nodes error nodes, the root never an error root) and every
// error.
struct RecoveryRun {
  ParseTree Tree;
  std::vector<RecoveryError> Errors;
  size_t Steps = 0;
};

RecoveryRun ParseRecovering(const Grammar& grammar, SymbolId start,
                            const std::vector<TokenCls>& tokens, const SyncTable& sync,
                            const RecoveryObserver& observer = {});

// What a recovering run adds to its StepRun, step by step.
struct RecoveryRecord {
  bool On = false;  // the run recovered from its errors; Run is its steps and tree
  SyncTable Sync;
  std::vector<RecoveryError> Errors;
  std::vector<RecoveryStepKind> Kinds;  // of each step of the run
};

// The steps of a recovering run as a StepRun, whose stack chains hold as in the plain run (an
// error only pops the top or moves on): a skip or a pop is recorded as StepKind::Error, the
// accepting match as StepKind::Match; record gets the rest. Parse.Accepted: no error.
StepRun RecordRecoverySteps(const Grammar& grammar, SymbolId start,
                            const std::vector<TokenCls>& tokens, const SyncTable& sync,
                            RecoveryRecord& record);

// The step (from 0) of each error, for a view that goes to an error.
inline size_t ErrorStep(const RecoveryRecord& record, size_t error) {
  return record.Errors[error].Step;
}

}  // namespace Orvane
