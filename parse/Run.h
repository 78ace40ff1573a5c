#pragma once

// A parse and what it came to, as facts for every view: the tree, how many steps the driver
// took, whether it accepted, and where and why it stopped (with the hint for a word that is
// terminals written together). Decided in one place, RunParse; the words are views/' part.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Driver.h"
#include "parse/Rejection.h"
#include "parse/Token.h"
#include "parse/Tree.h"

namespace Orvane {

struct ParseRun {
  ParseTree Tree;                  // as ParseTokens returns it
  size_t Steps = 0;                // the driver's steps, the error step included
  bool Accepted = false;           // the end marker met the bottom of the stack without an error
  std::optional<Rejection> Error;  // where and why the parse stopped; none if accepted
};

// Runs ParseTokens, handing every step to observer (when given) as it comes.
ParseRun RunParse(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens,
                  const ParseObserver& observer = {});

// One step of the driver in 20 bytes, as it stands before the step. The whole stack is not kept:
// it is the top's chain of Below entries (see StepRun).
struct StepRecord {
  std::int32_t Top = kStackBottom;  // node on top; kStackBottom for "$"; kEmptyStack for none
  std::uint32_t Token = 0;          // index of the current token
  std::uint32_t Depth = 0;          // entries on the stack, "$" included
  std::int32_t Applied = -1;        // Expand: the rule of the cell
  StepKind Kind = StepKind::Match;
};

// The stack of a step after a "$" of the program matched the bottom.
inline constexpr std::int32_t kEmptyStack = -2;

// Every step of one parse, with what it came to. Under a node on the stack lies always the same
// entry: its next sibling, or for a last child whatever lies under its parent, down to "$" under
// the root. So the stack of any step is its top, Below[top], Below[Below[top]] ... for Depth
// entries.
struct StepRun {
  ParseRun Parse;  // the tree and the outcome; Parse.Steps == Steps.size()
  SymbolId Start = 0;
  std::vector<StepRecord> Steps;
  std::vector<std::int32_t> Below;  // by node
};

StepRun RecordSteps(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens);
// Fills run.Below from run.Parse.Tree (see StepRun).
void LinkBelow(StepRun& run);

// The stack before step (from 0), top first, at most limit entries.
std::vector<std::int32_t> StackAt(const StepRun& run, size_t step,
                                  size_t limit = std::numeric_limits<size_t>::max());

// The symbol of a stack entry: the start symbol for the root, which an error may have relabelled
// only after its step.
SymbolId EntrySymbol(const StepRun& run, std::int32_t entry);

}  // namespace Orvane
