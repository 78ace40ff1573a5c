#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "grammar/Grammar.h"
#include "parse/Driver.h"
#include "parse/Rejection.h"
#include "parse/Run.h"
#include "text/Phrases.h"

namespace Orvane {

// How much of the stack and of the remaining input one row shows. Both can be as long as the
// program; a bounded view keeps the trace linear in the number of steps.
struct TraceWindow {
  size_t StackSymbols = 12;  // the top of the stack
  size_t InputTokens = 8;    // the current token and those after it
};

// One step of the driver, as it stands before the step.
struct TraceRow {
  size_t Step = 0;  // from 1
  StepKind Kind = StepKind::Match;
  size_t StackDepth = 0;                // symbols on the stack, the bottom "$" included
  std::vector<std::string_view> Stack;  // its top symbols, the lowest shown first, the top last
  size_t Remaining = 0;                 // tokens left: the current one up to the end marker
  std::vector<std::string_view> Input;  // the first of them, the current one first
  // "match x", the rule of an expansion ("A := x y", "A := #"), "skip empty" for the empty
  // symbol of an empty alternative, or the error label that ends the parse.
  std::string Action;
};

// The row's stack and input as the window shows them, from a step's stack of node indices, its
// tree and its current token: the same for the driver's steps and the recovering run's.
void FillStackAndInput(const Grammar& grammar, std::span<const std::int32_t> stack,
                       const ParseTree& tree, size_t tokenIndex,
                       const std::vector<TokenCls>& tokens, const TraceWindow& window,
                       TraceRow& row);
// Appends a stack entry or token as the trace writes it, after a space unless first: an empty
// one as "", invisible characters spelt out.
void AppendStepSymbol(std::string& out, std::string_view symbol, bool first);

// "match", "expand", "skip-empty" or "error": the name the trace JSON gives a step kind.
const char* StepKindName(StepKind kind);

// The action column of a step: "match x" for the top symbol x, the rule applied, "skip empty", or
// the error label.
std::string StepActionText(const Grammar& grammar, StepKind kind, SymbolId top,
                           std::int32_t applied, const std::string& label, Lang lang = Lang::En);

// Sees each row as it is made; the views in the row live until the call returns.
using TraceSink = std::function<void(const TraceRow&)>;

// "line 3, column 9: expected ) or +": where a parse stopped and what it would have taken.
// A status line names the first `most` of them and how many more: "expected a or b and 998
// more".
std::string RejectionText(const Grammar& grammar, const Rejection& rejection, Lang lang,
                          size_t most = SIZE_MAX);

// How many expected tokens a status line names.
inline constexpr size_t kExpectedInStatus = 5;

// ""id+id" is not a terminal but "id + id" written together: separate them with spaces", for
// a parse that stopped on such a word; else "".
std::string HintText(const Grammar& grammar, const Rejection& rejection, Lang lang);

// The outcome in one line, as the study window's status line gives it: "accepted", or
// "rejected: " and the root's label, where the parse stopped and the hint, each after " — ".
std::string OutcomeLine(const Grammar& grammar, const ParseRun& run, Lang lang);

// Runs the parse (RunParse) and hands every step to sink as a row; nothing is kept between rows.
ParseRun TraceParse(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens,
                    const TraceSink& sink, const TraceWindow& window = {}, Lang lang = Lang::En);

// The trace as a table for a person: step, stack, input, action, aligned, then a line
// "accepted" or "rejected". The parse runs twice, first to measure the columns, so the rows can
// be written as they come.
ParseRun WriteTraceText(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens,
                        std::ostream& out, const TraceWindow& window = {}, Lang lang = Lang::En);

}  // namespace Orvane
