/*
 * Puts an error-recovering parse into words: an aligned text trace, a streamed JSON trace, an
 * outline of the tree with the repairs marked, and single sentences for errors and steps. Both
 * traces go through TraceRecovering, which runs the parser and turns each step into a row for a
 * callback. The sentences come from bilingual patterns that Fill completes. Errors are numbered
 * from 1 by their place in the run's error list, which lets a step, an outline mark and the
 * closing list refer to the same error.
 */
#include "views/Recovery.h"

#include <iterator>

#include <algorithm>

#include "text/Json.h"
#include "text/Visible.h"
#include "views/Columns.h"
#include "views/Json.h"
#include "views/TreeModel.h"
#include "views/TreeText.h"

namespace Orvane {
namespace {

// The texts of this view, in English and in Japanese, {1}, {2}... where the parameters go.
struct Words {
  const char* En;
  const char* Ja;
};

// In the patterns from here to kAfterEnd, {1} is the token and {2} the symbol on top of the stack,
// the order in which RecoveryErrorSentence passes them. The later patterns number their own
// parameters.
constexpr Words kNotInGrammar{"{1} is not in the grammar: {1} skipped",
                              "{1} はこの文法の終端記号ではありません。{1} を読み飛ばします。"};
constexpr Words kMissing{
    "{2} missing before {1}: {2} popped",
    "{1} の前に {2} が欠けています。{2} をスタックから取り除きます（ポップ）。"};
constexpr Words kUnexpected{
    "M[{2},{1}] is empty and {1} is not in synch({2}): {1} skipped",
    "M[{2},{1}] は空欄で、{1} は synch({2}) に含まれません。{1} を読み飛ばします。"};
constexpr Words kEndsEarly{"the input ends where {2} is expected, M[{2},{1}] is empty: {2} popped",
                           "{2} が来るべきところで入力が終わっています（M[{2},{1}] は空欄）。{2} "
                           "をスタックから取り除きます（ポップ）。"};
constexpr Words kEndless{
    "expanding {2} again at {1} would never end (left recursion or a cycle): {2} popped",
    "{1} で {2} をもう一度展開すると終わりません（左再帰または循環）。{2} "
    "をスタックから取り除きます（ポップ）。"};
constexpr Words kAfterEnd{"{1} after the end of the program: {1} skipped",
                          "プログラムの終わりの後に {1} があります。{1} を読み飛ばします。"};
constexpr Words kAt{"line {1}, column {2}: {3}", "{1} 行目 {2} 列目: {3}"};
constexpr Words kNoError{"no error", "エラーはありません"};
constexpr Words kOneError{"1 error: {1}", "エラー 1 件: {1}"};
constexpr Words kErrors{"{1} errors; the first: {2}", "エラー {1} 件。最初のエラー: {2}"};
constexpr Words kSkipStep{"skip {1} (error {2})", "読み飛ばし {1}（エラー {2}）"};
constexpr Words kPopStep{"pop {1} (error {2})", "ポップ {1}（エラー {2}）"};
constexpr Words kAcceptStep{"accept", "受理"};
constexpr Words kMissingMark{"(missing, error {1})", "（欠落、エラー {1}）"};
constexpr Words kSkippedMark{"(skipped, error {1})", "（読み飛ばし、エラー {1}）"};

// Fills in the slots in one scan: kPopStep with "E" and "3" gives "pop E (error 3)". Inserted text
// is not scanned again, so a token spelt "{1}" comes out as it is.
std::string Fill(const Words& words, Lang lang, std::initializer_list<std::string_view> args) {
  const std::string_view pattern = lang == Lang::Ja ? words.Ja : words.En;
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A slot is exactly "{", one byte, "}". Comparing bytes works in the Japanese patterns too,
    // since no byte of a multibyte UTF-8 character equals an ASCII brace.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
      // '1' becomes index 0. A byte below '1' wraps to a huge value, fails the range check and
      // leaves the slot blank, as does a number beyond the arguments.
      const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
      if (n < args.size()) out += *(args.begin() + n);
      // Together with the loop's own increment this steps over all three bytes of the slot.
      i += 2;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

// A symbol or token as the trace writes it: an empty one as "", invisible characters spelt out.
std::string Shown(std::string_view symbol) {
  std::string out;
  AppendStepSymbol(out, symbol, true);
  return out;
}

std::string TokenShown(const std::vector<TokenCls>& tokens, size_t index) {
  // An index at or past the end stands for the end of the input, so errors found there can be
  // worded without a token.
  return index < tokens.size() ? Shown(tokens[index].Symbol) : Shown("$");
}

const Words& WordsOf(const RecoveryError& error) {
  switch (error.Reason) {
    case RecoveryReason::NotInGrammar:
      return kNotInGrammar;
    case RecoveryReason::Missing:
      return kMissing;
    case RecoveryReason::Unexpected:
      // One reason covers two situations, told apart by the action: a pop means the input ran out,
      // a skip means a token that does not fit.
      return error.Action == RecoveryAction::Pop ? kEndsEarly : kUnexpected;
    case RecoveryReason::Endless:
      return kEndless;
    case RecoveryReason::AfterEnd:
      return kAfterEnd;
  }
  return kUnexpected;
}

}  // namespace

const char* RecoveryActionName(RecoveryAction action) {
  return action == RecoveryAction::Skip ? "skip" : "pop";
}

const char* RecoveryStepKindName(RecoveryStepKind kind) {
  constexpr const char* kNames[] = {"expand", "match", "skip-empty", "skip", "pop", "accept"};
  // Keeps the names in step with the enum: a kind added after Accept without a name fails to
  // compile.
  static_assert(std::size(kNames) == size_t(RecoveryStepKind::Accept) + 1,
                "one for every RecoveryStepKind");
  return kNames[size_t(kind)];
}

std::string RecoveryErrorSentence(const Grammar& grammar, const std::vector<TokenCls>& tokens,
                                  const RecoveryError& error, Lang lang) {
  const std::string token = TokenShown(tokens, error.Token);
  const std::string top = Shown(grammar.Name(error.Top));
  return Fill(WordsOf(error), lang, {token, top});
}

std::string RecoveryErrorText(const Grammar& grammar, const std::vector<TokenCls>& tokens,
                              const RecoveryError& error, Lang lang) {
  return Fill(kAt, lang,
              {std::to_string(error.Line), std::to_string(error.Column),
               RecoveryErrorSentence(grammar, tokens, error, lang)});
}

std::string RecoveryStatusText(const Grammar& grammar, const std::vector<TokenCls>& tokens,
                               const std::vector<RecoveryError>& errors, Lang lang) {
  // The empty list has to be dealt with before front() is taken below.
  if (errors.empty()) return Fill(kNoError, lang, {});
  const std::string first = RecoveryErrorText(grammar, tokens, errors.front(), lang);
  if (errors.size() == 1) return Fill(kOneError, lang, {first});
  return Fill(kErrors, lang, {std::to_string(errors.size()), first});
}

std::string RecoveryStepAction(const Grammar& grammar, const RecoveryStep& step, Lang lang) {
  // An empty stack reads as the end marker, so there is a symbol to name even when back() would be
  // invalid.
  const SymbolId top =
      step.Stack.empty() ? SymbolTable::kEnd : StackSymbol(step.Tree, step.Stack.back());
  // step.Error counts from 0 and the reader's numbers from 1: error 0 is shown as "error 1". Only
  // the Skip and Pop cases use it.
  const std::string number = std::to_string(step.Error + 1);
  switch (step.Kind) {
    case RecoveryStepKind::Expand:
      return RuleText(grammar, grammar.Rules[static_cast<size_t>(step.Applied)]);
    case RecoveryStepKind::Match:
      return Say(lang, Phrase::ActionMatch, {grammar.Name(top)});
    case RecoveryStepKind::SkipEmpty:
      return Say(lang, Phrase::ActionSkipEmpty);
    case RecoveryStepKind::Skip:
      // The tokens are not at hand here, so a skip names the end marker; FillRecoveryRow, which
      // has them, words its skips itself.
      return Fill(kSkipStep, lang, {grammar.Name(SymbolTable::kEnd), number});
    case RecoveryStepKind::Pop:
      return Fill(kPopStep, lang, {grammar.Name(top), number});
    case RecoveryStepKind::Accept:
      return Fill(kAcceptStep, lang, {});
  }
  return {};
}

namespace {

// The row of a step, as the plain trace makes it; the skipped token's text is the tokens'.
void FillRecoveryRow(const Grammar& grammar, const RecoveryStep& step,
                     const std::vector<TokenCls>& tokens, const TraceWindow& window, Lang lang,
                     TraceRow& row) {
  // The row is reused from step to step, so its own counter numbers the steps;
  // StreamRecoveryTraceJson relies on the first being 1.
  ++row.Step;
  FillStackAndInput(grammar, step.Stack, step.Tree, step.TokenIndex, tokens, window, row);
  if (step.Kind == RecoveryStepKind::Skip) {
    row.Action =
        Fill(kSkipStep, lang, {tokens[step.TokenIndex].Symbol, std::to_string(step.Error + 1)});
  } else {
    row.Action = RecoveryStepAction(grammar, step, lang);
  }
}

void AppendStack(std::string& out, const TraceRow& row) {
  // The window may hold fewer symbols than the stack. The mark goes in front, and the first symbol
  // shown then no longer counts as the start of the text.
  const bool cut = row.Stack.size() < row.StackDepth;
  if (cut) out += "…";
  for (size_t i = 0; i < row.Stack.size(); ++i) AppendStepSymbol(out, row.Stack[i], i == 0 && !cut);
}

void AppendInput(std::string& out, const TraceRow& row) {
  for (size_t i = 0; i < row.Input.size(); ++i) AppendStepSymbol(out, row.Input[i], i == 0);
  // Input is cut at its far end, so here the mark follows the symbols.
  if (row.Input.size() < row.Remaining) out += " …";
}

// Runs the recovery and hands each step's row to sink.
template <typename Sink>
RecoveryRun TraceRecovering(const Grammar& grammar, SymbolId start,
                            const std::vector<TokenCls>& tokens, const SyncTable& sync,
                            const TraceWindow& window, Lang lang, Sink&& sink) {
  TraceRow row;  // reused, so a long trace allocates nothing per step
  // The sink gets a reference to the one shared row, which the next step overwrites; it must copy
  // whatever it wants to keep.
  return ParseRecovering(grammar, start, tokens, sync, [&](const RecoveryStep& step) {
    FillRecoveryRow(grammar, step, tokens, window, lang, row);
    sink(row, step.Kind);
  });
}

// Pads the cell that starts at byte offset from. The width is in display columns, so Japanese text
// lines up as well: "id" in a column of 5 gets 3 + 2 spaces. A cell that is too wide still gets
// the 2 that separate columns.
void Pad(std::string& line, size_t from, size_t width) {
  const size_t used = DisplayWidth(std::string_view(line).substr(from));
  line.append((used < width ? width - used : 0) + 2, ' ');
}

}  // namespace

// Runs the same parse twice, first to measure the columns and then to write them, so no rows need
// to be stored. This relies on both runs taking the same steps.
RecoveryRun WriteRecoveryTraceText(const Grammar& grammar, SymbolId start,
                                   const std::vector<TokenCls>& tokens, const SyncTable& sync,
                                   std::ostream& out, const TraceWindow& window, Lang lang) {
  const std::string stepHead = Say(lang, Phrase::TraceStep);
  const std::string stackHead = Say(lang, Phrase::TraceStack);
  const std::string inputHead = Say(lang, Phrase::TraceInput);
  // Widths start from the headings, so a column is at least as wide as its title.
  size_t stepWidth = DisplayWidth(stepHead);
  size_t stackWidth = DisplayWidth(stackHead);
  size_t inputWidth = DisplayWidth(inputHead);
  std::string scratch;
  TraceRecovering(grammar, start, tokens, sync, window, lang,
                  [&](const TraceRow& row, RecoveryStepKind) {
                    stepWidth = std::max(stepWidth, std::to_string(row.Step).size());
                    scratch.clear();
                    // Measures the text built by the same helper that writes it later; a cell made
                    // in any other way could break the alignment.
                    AppendStack(scratch, row);
                    stackWidth = std::max(stackWidth, DisplayWidth(scratch));
                    scratch.clear();
                    AppendInput(scratch, row);
                    inputWidth = std::max(inputWidth, DisplayWidth(scratch));
                  });

  // The step column is aligned to the right: 7 in a column of 4 follows 3 spaces. The subtraction
  // cannot wrap, because the width started from this heading.
  std::string line(stepWidth - DisplayWidth(stepHead), ' ');
  line += stepHead + "  ";
  size_t from = line.size();
  line += stackHead;
  Pad(line, from, stackWidth);
  from = line.size();
  line += inputHead;
  Pad(line, from, inputWidth);
  line += Say(lang, Phrase::TraceAction);
  out << line << '\n';
  RecoveryRun run = TraceRecovering(grammar, start, tokens, sync, window, lang,
                                    [&](const TraceRow& row, RecoveryStepKind) {
                                      const std::string step = std::to_string(row.Step);
                                      // Safe from wrapping only because the first run has already
                                      // measured this step number.
                                      line.assign(stepWidth - step.size(), ' ');
                                      line += step + "  ";
                                      size_t at = line.size();
                                      AppendStack(line, row);
                                      Pad(line, at, stackWidth);
                                      at = line.size();
                                      AppendInput(line, row);
                                      Pad(line, at, inputWidth);
                                      // The last column needs no padding and was therefore not
                                      // measured.
                                      AppendVisible(line, row.Action);
                                      out << line << '\n';
                                    });
  // The list below uses the same numbers as the "(error n)" in the rows above.
  out << '\n' << RecoveryStatusText(grammar, tokens, run.Errors, lang) << '\n';
  for (size_t i = 0; i < run.Errors.size(); ++i) {
    out << i + 1 << ". " << RecoveryErrorText(grammar, tokens, run.Errors[i], lang) << '\n';
  }
  return run;
}

// Sends the rows out one at a time, so a long trace is not held in memory as a whole. The outer
// object is opened by hand here and closed by the tail at the end.
void StreamRecoveryTraceJson(const Grammar& grammar, const std::vector<TokenCls>& tokens,
                             const SyncTable& sync, Lang lang, std::ostream& out) {
  out << "{\"rows\": [";
  std::string line;
  RecoveryRun run;
  // Without nonterminals there is no start symbol to parse from. The run then keeps zero steps,
  // and the result has no rows and "accepted" false.
  if (!grammar.Nonterminals.Empty()) {
    run = TraceRecovering(grammar, StartSymbol(grammar), tokens, sync, {}, lang,
                          [&](const TraceRow& row, RecoveryStepKind kind) {
                            // The separator goes before a row because the last row is not known in
                            // advance. A new writer for each row appends after it and knows
                            // nothing of the outer array.
                            line.assign(row.Step == 1 ? "\n" : ",\n");
                            JsonWriter json(line);
                            json.BeginObject();
                            WriteTraceRowMembers(json, row, RecoveryStepKindName(kind));
                            json.EndObject();
                            out << line;
                          });
  }
  line.clear();
  JsonWriter json(line);
  json.BeginObject();
  json.Key("steps").Integer(static_cast<std::int64_t>(run.Steps));
  // An empty error list is not enough: a run that took no step has none either.
  json.Key("accepted").Bool(run.Steps > 0 && run.Errors.empty());
  json.Key("errors").BeginArray();
  for (const RecoveryError& error : run.Errors) {
    json.BeginObject();
    json.Key("token").Integer(error.Token);
    json.Key("line").Integer(error.Line);
    json.Key("column").Integer(error.Column);
    json.Key("top").String(grammar.Name(error.Top));
    json.Key("action").String(RecoveryActionName(error.Action));
    json.Key("text").String(RecoveryErrorSentence(grammar, tokens, error, lang));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  // The tail was built as an object of its own. Dropping its first character, the brace, splices
  // its members into the object opened at the top, and its closing brace ends that one.
  out << (run.Steps == 0 ? "], " : "\n], ") << std::string_view(line).substr(1) << '\n';
}

// Prints the tree from the root down, a line per node, with the skipped tokens on lines before the
// node they were met at and popped nodes marked as missing. The first part sorts the errors by
// node, the second walks the tree.
void WriteRecoveryOutline(const Grammar& grammar, const RecoveryRun& run,
                          const std::vector<TokenCls>& tokens, std::ostream& out, Lang lang) {
  const ParseTree& tree = run.Tree;
  // The errors at each node: the skips before it, in order, and the pop of it.
  std::vector<std::uint32_t> firstSkip(tree.Nodes.size() + 1, 0);
  // The index of the error that popped the node, or -1 for a node that was not popped.
  std::vector<std::int32_t> popped(tree.Nodes.size(), -1);
  std::vector<std::uint32_t> skips;  // error indices, grouped by node, the bottom's last
  {
    std::vector<std::uint32_t> count(tree.Nodes.size() + 1, 0);
    auto slot = [&](std::int32_t node) {
      // Skips that belong to no node go into an extra slot past the last one.
      return node >= 0 ? static_cast<size_t>(node) : tree.Nodes.size();
    };
    for (size_t e = 0; e < run.Errors.size(); ++e) {
      const RecoveryError& error = run.Errors[e];
      if (error.Action == RecoveryAction::Pop && error.Node >= 0) {
        popped[static_cast<size_t>(error.Node)] = static_cast<std::int32_t>(e);
      } else if (error.Action == RecoveryAction::Skip) {
        ++count[slot(error.Node)];
      }
    }
    // Running sums turn the counts into start positions: counts {1, 0, 2} give starts {0, 1, 1}
    // and a total of 3.
    std::uint32_t sum = 0;
    for (size_t v = 0; v < count.size(); ++v) {
      firstSkip[v] = sum;
      sum += count[v];
    }
    skips.resize(sum);
    // A copy serves as the write positions, since firstSkip must keep the starts for reading.
    // Going through the errors in order keeps each node's skips in order too.
    std::vector<std::uint32_t> at(firstSkip);
    for (size_t e = 0; e < run.Errors.size(); ++e) {
      const RecoveryError& error = run.Errors[e];
      if (error.Action == RecoveryAction::Skip) {
        skips[at[slot(error.Node)]++] = static_cast<std::uint32_t>(e);
      }
    }
    // The closing entry lets the last slot find its end at slot + 1 like the others: {0, 1, 1, 3}
    // gives slot 2 the entries 1 and 2.
    firstSkip.push_back(sum);
  }
  std::string line;
  auto indent = [&](size_t depth) {
    // Indentation stops growing at kOutlineIndentLevels; deeper lines carry their depth as a
    // number instead, which keeps very deep trees from producing ever longer lines.
    line.assign(2 * std::min(depth, kOutlineIndentLevels), ' ');
    if (depth > kOutlineIndentLevels) line += "(" + std::to_string(depth) + ") ";
  };
  auto writeSkips = [&](size_t slot, size_t depth) {
    for (std::uint32_t k = firstSkip[slot]; k < firstSkip[slot + 1]; ++k) {
      const RecoveryError& error = run.Errors[skips[k]];
      indent(depth);
      line += TokenShown(tokens, error.Token);
      line += "  " + Fill(kSkippedMark, lang, {std::to_string(skips[k] + 1)});
      out << line << '\n';
    }
  };
  struct Pending {
    size_t Node;
    size_t Depth;
  };
  // An explicit stack takes the place of recursion, so the depth of the tree is not limited by the
  // call stack.
  std::vector<Pending> pending;
  if (!tree.Nodes.empty()) pending.push_back({0, 0});
  while (!pending.empty()) {
    // Copies the entry; a reference would dangle after pop_back.
    const auto [i, depth] = pending.back();
    pending.pop_back();
    writeSkips(i, depth);
    const TTNode& node = tree.Nodes[i];
    indent(depth);
    line += VisibleText(ShownLabel(grammar, tree, i));
    // The missing mark takes precedence, so a popped node is not also described as empty.
    if (popped[i] >= 0) {
      line += "  " + Fill(kMissingMark, lang, {std::to_string(popped[i] + 1)});
    } else if (node.Kind == NodeKind::Empty) {
      line += "  " + Say(lang, Phrase::OutlineEmpty);
    }
    out << line << '\n';
    // Children lie side by side from SubNode on. Pushing them last to first makes the first come
    // off first: SubNode 5 with 3 children pushes 7, 6, 5 and visits 5, 6, 7.
    for (size_t c = node.SubNodeCount; c-- > 0;) pending.push_back({node.SubNode + c, depth + 1});
  }
  // The skips without a node come last, at the left margin; for an empty tree they are the only
  // output.
  writeSkips(tree.Nodes.size(), 0);
}

std::string RecoveryStepText(const Grammar& grammar, const StepRun& run,
                             const RecoveryRecord& record, const std::vector<TokenCls>& tokens,
                             size_t step, Lang lang) {
  // Kinds runs parallel to run.Steps, so step must be a valid index into both.
  const RecoveryStepKind kind = record.Kinds[step];
  const StepRecord& entry = run.Steps[step];
  if (kind != RecoveryStepKind::Skip && kind != RecoveryStepKind::Pop &&
      kind != RecoveryStepKind::Accept) {
    // Expansions, matches and skipped empties read as in a parse without recovery, so the plain
    // wording is reused.
    return StepAction(grammar, run, step, lang);
  }
  if (kind == RecoveryStepKind::Accept) return Fill(kAcceptStep, lang, {});
  // The error of a step: errors are in the order of their steps.
  const auto found =
      std::lower_bound(record.Errors.begin(), record.Errors.end(), step,
                       [](const RecoveryError& error, size_t at) { return error.Step < at; });
  // The binary search needs the errors sorted by step. With errors at steps 4, 9 and 15, step 9
  // finds index 1 and is shown as error 2.
  const std::string number = std::to_string(found - record.Errors.begin() + 1);
  if (kind == RecoveryStepKind::Skip) {
    return Fill(kSkipStep, lang, {Shown(tokens[entry.Token].Symbol), number});
  }
  // kEmptyStack is a marker and not an entry, so it has to be tested before EntrySymbol looks the
  // entry up.
  const SymbolId top = entry.Top == kEmptyStack ? SymbolTable::kEnd : EntrySymbol(run, entry.Top);
  return Fill(kPopStep, lang, {grammar.Name(top), number});
}

}  // namespace Orvane
