#pragma once

#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Run.h"
#include "text/Phrases.h"
#include "views/Trace.h"

namespace Orvane {

// The action column of a step, as the trace writes it.
std::string StepAction(const Grammar& grammar, const StepRun& run, size_t step,
                       Lang lang = Lang::En);

// The trace's row of a step (from 0) of a run on tokens, as TraceParse hands it to its sink;
// row is reused, so that a long trace allocates nothing per step.
void StepRow(const Grammar& grammar, const StepRun& run, const std::vector<TokenCls>& tokens,
             size_t step, TraceRow& row, const TraceWindow& window = {}, Lang lang = Lang::En);

}  // namespace Orvane
