#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Driver.h"
#include "text/Phrases.h"
#include "views/Trace.h"

namespace Orvane {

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

// Every step of one parse, with its tree. Under a node on the stack lies always the same entry:
// its next sibling, or for a last child whatever lies under its parent, down to "$" under the
// root. So the stack of any step is its top, Below[top], Below[Below[top]] ... for Depth entries.
struct StepRun {
  ParseTree Tree;
  SymbolId Start = 0;
  std::vector<StepRecord> Steps;
  std::vector<std::int32_t> Below;  // by node
  bool Accepted = false;            // the end marker met the bottom of the stack without an error
  std::string Hint;                 // as TraceResult gives it
  std::optional<Rejection> Error;   // as TraceResult gives it
};

StepRun RecordSteps(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens,
                    Lang lang = Lang::En);

// Fills run.Below from its tree (see StepRun).
void LinkBelow(StepRun& run);

// The stack before step (from 0), top first, at most limit entries.
std::vector<std::int32_t> StackAt(const StepRun& run, size_t step,
                                  size_t limit = std::numeric_limits<size_t>::max());

// The symbol of a stack entry: the start symbol for the root, which an error may have relabelled
// only after its step.
SymbolId EntrySymbol(const StepRun& run, std::int32_t entry);

// The action column of a step, as the trace writes it.
std::string StepAction(const Grammar& grammar, const StepRun& run, size_t step,
                       Lang lang = Lang::En);

// The trace's row of a step (from 0) of a run on tokens, as TraceParse hands it to its sink;
// row is reused, so that a long trace allocates nothing per step.
void StepRow(const Grammar& grammar, const StepRun& run, const std::vector<TokenCls>& tokens,
             size_t step, TraceRow& row, const TraceWindow& window = {}, Lang lang = Lang::En);

}  // namespace Orvane
