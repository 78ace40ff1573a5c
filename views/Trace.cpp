/*
 * Turns the steps of a parse into rows, rows into an aligned table, and a rejected parse into a
 * sentence. TraceParse fills a single TraceRow for each step and hands it to the sink.
 * WriteTraceText calls it twice: the first run widens Columns through Measure, the second prints
 * through LineWriter with those widths, so the order of the two runs matters. Both runs build
 * their cells with the same append functions, which keeps measured and printed text equal. The
 * texts about where a parse stopped work from its Rejection alone and need no rows.
 */
#include "views/Trace.h"

#include <iterator>

#include <algorithm>

#include "text/Visible.h"
#include "views/Columns.h"

namespace Orvane {
namespace {

constexpr std::string_view kCut = "…";

// With an empty stack the end marker stands in for the top symbol, and a step without a label
// gives an empty one, so neither back() nor the pointer is used when there is nothing behind it.
std::string ActionText(const Grammar& grammar, const ParseStep& step, Lang lang) {
  const SymbolId top =
      step.Stack.empty() ? SymbolTable::kEnd : StackSymbol(step.Tree, step.Stack.back());
  return StepActionText(grammar, step.Kind, top, step.Applied,
                        step.Label != nullptr ? *step.Label : std::string(), lang);
}

}  // namespace

void FillStackAndInput(const Grammar& grammar, std::span<const std::int32_t> stack,
                       const ParseTree& tree, size_t tokenIndex,
                       const std::vector<TokenCls>& tokens, const TraceWindow& window,
                       TraceRow& row) {
  // The full depth is kept beside the cut list; AppendStackCell compares the two to know whether
  // to show an ellipsis. Remaining plays the same part for the input.
  row.StackDepth = stack.size();
  row.Stack.clear();
  const size_t shown = std::min(stack.size(), window.StackSymbols);
  // The top is the back of the stack, so the window is its tail: with 20 entries and a window of
  // 12, entries 8 to 19 are shown.
  for (size_t i = stack.size() - shown; i < stack.size(); ++i) {
    row.Stack.push_back(grammar.Name(StackSymbol(tree, stack[i])));
  }
  // An index at or past the end gives 0 instead of wrapping around, and the loop below then adds
  // nothing. With 10 tokens, index 7 and a window of 8, 3 remain and end is 10.
  row.Remaining = tokenIndex < tokens.size() ? tokens.size() - tokenIndex : 0;
  row.Input.clear();
  const size_t end = tokenIndex + std::min(row.Remaining, window.InputTokens);
  for (size_t i = tokenIndex; i < end; ++i) row.Input.push_back(tokens[i].Symbol);
}

namespace {

void FillRow(const Grammar& grammar, const ParseStep& step, const std::vector<TokenCls>& tokens,
             const TraceWindow& window, Lang lang, TraceRow& row) {
  // The step number lives in the row itself, so the caller must pass the same row from step to
  // step; a fresh one would start again at 1.
  ++row.Step;
  row.Kind = step.Kind;
  FillStackAndInput(grammar, step.Stack, step.Tree, step.TokenIndex, tokens, window, row);
  row.Action = ActionText(grammar, step, lang);
}

}  // namespace

void AppendStepSymbol(std::string& out, std::string_view symbol, bool first) {
  if (!first) out += ' ';
  // An empty token or the empty symbol would vanish between two spaces.
  if (symbol.empty()) {
    out += "\"\"";
  } else {
    AppendVisible(out, symbol);
  }
}

namespace {

void AppendStackCell(std::string& out, const TraceRow& row) {
  const bool cut = row.Stack.size() < row.StackDepth;
  if (cut) out += kCut;
  // After an ellipsis even the lowest symbol shown needs a space before it, so it does not count
  // as first.
  for (size_t i = 0; i < row.Stack.size(); ++i) AppendStepSymbol(out, row.Stack[i], i == 0 && !cut);
}

void AppendInputCell(std::string& out, const TraceRow& row) {
  for (size_t i = 0; i < row.Input.size(); ++i) AppendStepSymbol(out, row.Input[i], i == 0);
  if (row.Input.size() < row.Remaining) {
    out += ' ';
    out += kCut;
  }
}

// Widths in display columns, not bytes. They start from the headers in the chosen language and
// Measure only ever raises them.
struct Columns {
  explicit Columns(Orvane::Lang lang)
      : Language(lang),
        Step(DisplayWidth(Say(lang, Phrase::TraceStep))),
        Stack(DisplayWidth(Say(lang, Phrase::TraceStack))),
        Input(DisplayWidth(Say(lang, Phrase::TraceInput))) {}
  Orvane::Lang Language;
  size_t Step;  // at least the widths of the headers
  size_t Stack;
  size_t Input;
};

// Writes one line into out, which is reused from line to line.
class LineWriter {
 public:
  explicit LineWriter(const Columns& columns) : columns_(columns) {}

  const std::string& Header() {
    line_.clear();
    const std::string step = Say(columns_.Language, Phrase::TraceStep);
    Pad(columns_.Step - DisplayWidth(step));
    line_ += step;
    line_ += "  ";
    Cell(Say(columns_.Language, Phrase::TraceStack), columns_.Stack);
    Cell(Say(columns_.Language, Phrase::TraceInput), columns_.Input);
    line_ += Say(columns_.Language, Phrase::TraceAction);
    line_ += '\n';
    return line_;
  }

  const std::string& Row(const TraceRow& row) {
    line_.clear();
    const std::string step = std::to_string(row.Step);
    // Padding goes in front, so step numbers line up on the right. The subtraction is unsigned:
    // the width must already cover this row's number, which Measure sees to, or the count would
    // wrap to a huge one.
    Pad(columns_.Step - step.size());
    line_ += step;
    line_ += "  ";
    size_t from = line_.size();
    AppendStackCell(line_, row);
    PadFrom(from, columns_.Stack);
    from = line_.size();
    AppendInputCell(line_, row);
    PadFrom(from, columns_.Input);
    AppendVisible(line_, row.Action);
    line_ += '\n';
    return line_;
  }

 private:
  void Pad(size_t count) { line_.append(count, ' '); }
  void Cell(std::string_view text, size_t width) {
    const size_t from = line_.size();
    line_ += text;
    PadFrom(from, width);
  }
  // Pads the cell that began at byte from, measured as displayed, since a byte count would
  // misplace what follows non-ASCII text. Two spaces part it from the next cell even when it fills
  // its width: 5 columns used of 8 give 3 + 2 spaces.
  void PadFrom(size_t from, size_t width) {
    const size_t used = DisplayWidth(std::string_view(line_).substr(from));
    Pad((used < width ? width - used : 0) + 2);
  }

  const Columns& columns_;
  std::string line_;
};

void Measure(const TraceRow& row, Columns& columns, std::string& scratch) {
  columns.Step = std::max(columns.Step, std::to_string(row.Step).size());
  scratch.clear();
  AppendStackCell(scratch, row);
  columns.Stack = std::max(columns.Stack, DisplayWidth(scratch));
  scratch.clear();
  AppendInputCell(scratch, row);
  columns.Input = std::max(columns.Input, DisplayWidth(scratch));
}

}  // namespace

const char* StepKindName(StepKind kind) {
  constexpr const char* kNames[] = {"match", "expand", "skip-empty", "error"};
  // Checks only the number of names, with Error as the last kind; their order must be kept in step
  // with StepKind by hand.
  static_assert(std::size(kNames) == size_t(StepKind::Error) + 1, "one for every StepKind");
  return kNames[size_t(kind)];
}

// Each kind reads only its own argument: top for a match, applied for an expansion, label for an
// error. For an expansion, applied must be a valid index into the grammar's rules.
std::string StepActionText(const Grammar& grammar, StepKind kind, SymbolId top,
                           std::int32_t applied, const std::string& label, Lang lang) {
  switch (kind) {
    case StepKind::Match:
      return Say(lang, Phrase::ActionMatch, {grammar.Name(top)});
    case StepKind::Expand:
      return RuleText(grammar, grammar.Rules[static_cast<size_t>(applied)]);
    case StepKind::SkipEmpty:
      return Say(lang, Phrase::ActionSkipEmpty);
    case StepKind::Error:
      return label;
  }
  return {};
}

// Picks one of three forms: an endless expansion, a nonterminal on top without a usable cell, or
// the plain list of expected tokens. The first two name the top's row, so they need a top that has
// one; otherwise the plain list is the fallback.
std::string RejectionText(const Grammar& grammar, const Rejection& rejection, Lang lang,
                          size_t most) {
  const std::string line = std::to_string(rejection.Line);
  const std::string column = std::to_string(rejection.Column);
  const bool rowOnTop =
      !grammar.Symbols.IsTerminal(rejection.Top) && grammar.Symbols.Row(rejection.Top) >= 0;
  const std::string at = rejection.At == SymbolTable::kNone ? "" : grammar.Name(rejection.At);
  if (rejection.Reason == StopKind::Endless && rowOnTop) {
    return Say(lang, rejection.Cycle ? Phrase::RejectEndlessCycle : Phrase::RejectEndlessLeft,
               {line, column, grammar.Name(rejection.Top), Say(lang, Phrase::Quoted, {at})});
  }
  if ((rejection.Reason == StopKind::NoRule || rejection.Reason == StopKind::NotInGrammar) &&
      rowOnTop) {
    // The expected terminals are the cells of the top's row that hold a rule.
    // Naming all but one would say less than naming them all.
    const size_t all = rejection.Expected.size();
    // With most = 5, six expected symbols are all named, while seven give five names and "2 more".
    // The first test also keeps all - most from wrapping when most is the larger.
    const size_t named = all > most && all - most > 1 ? most : all;
    std::string cells;
    for (size_t k = 0; k < named; ++k) {
      if (k > 0) {
        // The last separator is used only before the true last symbol, so a shortened list goes on
        // with plain separators and ends in the count.
        cells += Say(lang, k + 1 == all ? Phrase::ListLastSeparator : Phrase::CountSeparator);
      }
      AppendStepSymbol(cells, grammar.Name(rejection.Expected[k]), true);
    }
    if (named < all) cells += Say(lang, Phrase::ExpectedMore, {std::to_string(all - named)});
    const std::string& top = grammar.Name(rejection.Top);
    if (rejection.Reason == StopKind::NotInGrammar) {
      return Say(lang, cells.empty() ? Phrase::RejectNotInGrammarNone : Phrase::RejectNotInGrammar,
                 {line, column, top, cells});
    }
    return Say(lang, cells.empty() ? Phrase::RejectNoRuleNone : Phrase::RejectNoRule,
               {line, column, top, at, cells});
  }
  std::string expected;
  // Naming all but one would say less than naming them all.
  const size_t all = rejection.Expected.size();
  const size_t named = all > most && all - most > 1 ? most : all;
  for (size_t k = 0; k < named; ++k) {
    // An empty name is written as "" in quotes, so expected is no longer empty after the first
    // entry and can tell whether a separator is due.
    if (!expected.empty()) expected += Say(lang, Phrase::ExpectedOr);
    AppendStepSymbol(expected, grammar.Name(rejection.Expected[k]), true);
  }
  // Japanese puts no space between the count and what follows it.
  if (named < all) {
    return Say(lang, Phrase::ExpectedAtMore, {line, column, expected, std::to_string(all - named)});
  }
  if (expected.empty()) expected = Say(lang, Phrase::NoMembers);
  return Say(lang, Phrase::ExpectedAt, {line, column, expected});
}

// Together holds the pieces of one word: "id", "+", "id" give "id+id" and "id + id".
std::string HintText(const Grammar& grammar, const Rejection& rejection, Lang lang) {
  if (rejection.Together.empty()) return "";
  std::string word;
  std::string spaced;
  for (const SymbolId piece : rejection.Together) {
    word += grammar.Name(piece);
    spaced += (spaced.empty() ? "" : " ") + grammar.Name(piece);
  }
  return Say(lang, Phrase::WordHint, {word, spaced});
}

std::string OutcomeLine(const Grammar& grammar, const ParseRun& run, Lang lang) {
  if (run.Accepted) return Say(lang, Phrase::Accepted);
  std::string line = Say(lang, Phrase::Rejected) + ": " + run.Tree.ErrorLabel;
  // A rejected run may carry no Error; the line then ends with the root's label.
  if (!run.Error) return line;
  line += " — " + RejectionText(grammar, *run.Error, lang, kExpectedInStatus);
  const std::string hint = HintText(grammar, *run.Error, lang);
  if (!hint.empty()) line += " — " + Say(lang, Phrase::HintMark) + hint;
  return line;
}

// The row is overwritten at the next step, so a sink that wants to keep one must copy what it
// needs. An empty sink is allowed: the parse still runs and its result is returned.
ParseRun TraceParse(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens,
                    const TraceSink& sink, const TraceWindow& window, Lang lang) {
  TraceRow row;  // reused, so a long trace allocates nothing per step
  return RunParse(grammar, start, tokens, [&](const ParseStep& step) {
    FillRow(grammar, step, tokens, window, lang, row);
    if (sink) sink(row);
  });
}

ParseRun WriteTraceText(const Grammar& grammar, SymbolId start, const std::vector<TokenCls>& tokens,
                        std::ostream& out, const TraceWindow& window, Lang lang) {
  Columns columns(lang);
  std::string scratch;
  // Only the widths matter in this run and its result is dropped. It must get the same window and
  // language as the printing run, or the columns would be measured for other texts.
  TraceParse(
      grammar, start, tokens, [&](const TraceRow& row) { Measure(row, columns, scratch); }, window,
      lang);

  LineWriter writer(columns);
  out << writer.Header();
  const ParseRun result = TraceParse(
      grammar, start, tokens, [&](const TraceRow& row) { out << writer.Row(row); }, window, lang);
  out << '\n' << Say(lang, result.Accepted ? Phrase::Accepted : Phrase::Rejected) << '\n';
  // No limit is passed here, so every expected token is named, unlike in OutcomeLine, which stops
  // at kExpectedInStatus.
  if (result.Error) out << RejectionText(grammar, *result.Error, lang) << '\n';
  const std::string hint = result.Error ? HintText(grammar, *result.Error, lang) : "";
  if (!hint.empty()) out << Say(lang, Phrase::HintMark) << hint << '\n';
  return result;
}

}  // namespace Orvane
