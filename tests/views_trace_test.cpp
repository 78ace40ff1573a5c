/*
 * Checks the step-by-step trace of a table-driven parse. The first tests render a trace to text
 * and compare it with a literal table, down to column padding and error wording. The later ones
 * run a shared list of small parses and hold one result against another: the trace against
 * ParseTokens, then the compact records and the rows made from them against the trace. There a
 * counter outside the row callback pairs the k-th row with the k-th record, so rows have to arrive
 * in step order. The last test uses a long nested program to check step counts and row sizes.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "parse/Driver.h"
#include "tests/Support.h"
#include "views/Steps.h"
#include "views/Trace.h"

namespace Orvane {
namespace {

using Testing::Build;

// The tokens view program, which must outlive them.
std::vector<TokenCls> Tokens(std::string_view program) {
  std::vector<TokenCls> tokens;
  Tokenize(program, tokens);
  return tokens;
}

// Renders the trace of one program from grammar text. The tokens are a temporary that lives until
// WriteTraceText returns, and program outlives them because the caller holds it for the whole
// call. The result is a string of its own, so nothing in it refers back to the local grammar.
std::string TraceText(std::string_view grammarText, std::string_view program,
                      const TraceWindow& window = {}) {
  const Grammar grammar = Build(grammarText);
  std::ostringstream out;
  WriteTraceText(grammar, StartSymbol(grammar), Tokens(program), out, window);
  return out.str();
}

struct TextCase {
  std::string grammar;
  std::string program;
  std::string expected;
};

TEST(TraceText, SampleGrammar) {
  // A row shows the state before its action, with the top of the stack at the right. A rule's
  // right side is therefore pushed last symbol first: E := T E' in row 2 turns "$ E" into "$ E'
  // T". T' := # in row 6 pops T' and pushes nothing, and the input gets shorter on matches alone.
  EXPECT_EQ(TraceText(kSampleGrammar, "id + id"), R"(step  stack       input      action
   1  $ S         id + id $  S := E
   2  $ E         id + id $  E := T E'
   3  $ E' T      id + id $  T := F T'
   4  $ E' T' F   id + id $  F := id
   5  $ E' T' id  id + id $  match id
   6  $ E' T'     + id $     T' := #
   7  $ E'        + id $     E' := + T E'
   8  $ E' T +    + id $     match +
   9  $ E' T      id $       T := F T'
  10  $ E' T' F   id $       F := id
  11  $ E' T' id  id $       match id
  12  $ E' T'     $          T' := #
  13  $ E'        $          E' := #
  14  $           $          match $

accepted
)");
}

// The rows follow the table as built: a conflicting cell keeps its first rule, a left-recursive
// expansion stops at once, an empty alternative pops its empty symbol, a missing rule ends it.
TEST(TraceText, ConflictingLeftRecursiveAndBrokenGrammars) {
  // In the first case both alternatives of S begin with a. The cell keeps S := a b, so the program
  // "a" is rejected although the second alternative derives it. In the second, E := E + T leaves E
  // on top again with no token consumed, so the trace reports an error at step 2 instead of
  // expanding on.
  const std::vector<TextCase> cases = {
      {"S := a b | a", "a", R"(step  stack  input  action
   1  $ S    a $    S := a b
   2  $ b a  a $    match a
   3  $ b    $      $$ [ b ]が来るべきところに [ $ ]が来ています

rejected
line 1, column 2: expected b
)"},
      {"E := E + T | T\r\nT := id", "id + id", R"(step  stack    input      action
   1  $ E      id + id $  E := E + T
   2  $ T + E  id + id $  $$ M[E,id]の展開が左再帰で終わりません

rejected
line 1, column 1: the expansion of E does not end at "id": its cells there lead back to E with more behind it (left recursion)
)"},
      {"S := A b\r\nA :=", "b", R"(step  stack   input  action
   1  $ S     b $    S := A b
   2  $ b A   b $    A :=
   3  $ b ""  b $    skip empty
   4  $ b     b $    match b
   5  $       $      match $

accepted
)"},
      {"S := a B", "a", R"(step  stack  input  action
   1  $ S    a $    S := a B
   2  $ B a  a $    match a
   3  $ B    $      $$ M[B,$]に対応するルールがありません

rejected
line 1, column 2: M[B,$] is empty, and so is every cell of row B
)"},
  };
  for (const auto& c : cases) EXPECT_EQ(TraceText(c.grammar, c.program), c.expected) << c.grammar;
}

// Wide characters take two columns; an empty token and a lone CR stay visible on their line.
TEST(TraceText, OddSymbolsKeepTheColumns) {
  // In UTF-8 あ is three bytes but fills two columns, so padding by byte count would shift the
  // columns after it. The empty program still yields a row, with "" standing before the end
  // marker.
  const std::vector<TextCase> cases = {
      {"S := あ B\r\nB := #", "あ", R"(step  stack   input  action
   1  $ S     あ $   S := あ B
   2  $ B あ  あ $   match あ
   3  $ B     $      B := #
   4  $       $      match $

accepted
)"},
      {"S := a", "", R"(step  stack  input  action
   1  $ S    "" $   $$ トークン[  ]は文法中に存在しません

rejected
line 1, column 1: the token is no terminal of the grammar; row S has rules under a
)"},
      {"S := a", "x\ry", R"(step  stack  input   action
   1  $ S    x\ry $  $$ トークン[ x\ry ]は文法中に存在しません

rejected
line 1, column 1: the token is no terminal of the grammar; row S has rules under a
)"},
  };
  for (const auto& c : cases) EXPECT_EQ(TraceText(c.grammar, c.program), c.expected) << c.program;
}

TEST(TraceText, WindowCutsTheStackAndTheInput) {
  // The window holds 3 stack symbols and 2 input tokens, and "$" counts in both. Row 3 has four
  // symbols on the stack, so "$" gives way to the ellipsis; row 4 has three and is shown whole.
  // The stack loses its bottom, the input its far end.
  EXPECT_EQ(TraceText("S := a a a A\r\nA := #", "a a a", TraceWindow{3, 2}),
            R"(step  stack    input  action
   1  $ S      a a …  S := a a a A
   2  … a a a  a a …  match a
   3  … A a a  a a …  match a
   4  $ A a    a $    match a
   5  $ A      $      A := #
   6  $        $      match $

accepted
)");
}

struct LabelCase {
  std::string grammar;
  std::string program;
};

// Programs accepted, cut short, with unknown words, a "$" of their own, endless and empty
// expansions.
std::vector<LabelCase> ParseCases() {
  const std::string sample(kSampleGrammar);
  return {
      {sample, std::string(kSampleProgram)},
      {sample, "id + id"},
      {sample, "id +"},
      {sample, "( id"},
      {sample, "id )"},
      {sample, "id id"},
      {sample, "then"},
      {sample, "x"},
      {sample, ""},
      {"S := a b", "a x"},
      {"S := a b", "a b c"},
      {"S := a", "a $ b"},
      {"S := a C\r\nC := D\r\nD := #", "a"},
      {"S := a | a b", "a b"},
      {"E := E + T | T\r\nT := id", "id"},
      {"A := B | a\r\nB := A", "a"},
      {"S := A b\r\nA :=", "b"},
  };
}

// The trace is the pass itself: its last row carries the root's label when the parse fails,
// and the match of the end marker when it succeeds.
TEST(TraceParse, FinalRowMatchesTheRootLabel) {
  for (const auto& c : ParseCases()) {
    const Grammar grammar = Build(c.grammar);
    const SymbolId start = StartSymbol(grammar);
    const std::vector<TokenCls> tokens = Tokens(c.program);
    // Node 0 is the root. The tree from ParseTokens is a temporary, so the label is copied into a
    // string that outlives it.
    const std::string expectedLabel(NodeLabel(grammar, ParseTokens(grammar, start, tokens), 0));
    TraceRow last;
    size_t rows = 0;
    const ParseRun result = TraceParse(grammar, start, tokens, [&](const TraceRow& row) {
      EXPECT_EQ(row.Step, ++rows);
      last.Kind = row.Kind;
      last.Action = row.Action;
    });
    SCOPED_TRACE(c.grammar + " / " + c.program);
    EXPECT_EQ(result.Steps, rows);
    EXPECT_EQ(NodeLabel(grammar, result.Tree, 0), expectedLabel);
    // A failed parse has a root label that begins with "$$ ", so the expected verdict is read from
    // the label of the separate ParseTokens run.
    EXPECT_EQ(result.Accepted, !expectedLabel.starts_with("$$ "));
    if (result.Accepted) {
      EXPECT_EQ(last.Action, "match $");
    } else {
      EXPECT_EQ(last.Kind, StepKind::Error);
      EXPECT_EQ(last.Action, expectedLabel);
    }
  }
}

// The compact records give back every row of the trace: the whole stack from the top's chain,
// the input from the token index, the same action.
TEST(RecordSteps, GiveTheTraceRowByRow) {
  for (const auto& c : ParseCases()) {
    SCOPED_TRACE(c.grammar + " / " + c.program);
    const Grammar grammar = Build(c.grammar);
    const SymbolId start = StartSymbol(grammar);
    const std::vector<TokenCls> tokens = Tokens(c.program);
    const StepRun run = RecordSteps(grammar, start, tokens);
    // StackAt yields the whole stack, so the rows must come uncut too: a window smaller than the
    // deepest stack would make the comparison below fail.
    const TraceWindow whole{1000, 1000};
    size_t k = 0;
    const ParseRun result = TraceParse(
        grammar, start, tokens,
        [&](const TraceRow& row) {
          // A failed ASSERT leaves the lambda, not the test, and needs the lambda to return void.
          // It guards the index on the next line.
          ASSERT_LT(k, run.Steps.size());
          const StepRecord& record = run.Steps[k];
          EXPECT_EQ(record.Kind, row.Kind);
          EXPECT_EQ(record.Depth, row.StackDepth);
          std::vector<std::string_view> stack;
          // StackAt goes from the top down while row.Stack starts at the bottom, so inserting at
          // the front reverses the order: T, E', $ becomes $, E', T.
          for (const std::int32_t entry : StackAt(run, k)) {
            stack.insert(stack.begin(), grammar.Name(EntrySymbol(run, entry)));
          }
          EXPECT_EQ(stack, row.Stack) << "step " << row.Step;
          // The clamp keeps the unsigned subtraction from wrapping: an index past the tokens
          // expects 0 remaining.
          EXPECT_EQ(tokens.size() - std::min<size_t>(record.Token, tokens.size()), row.Remaining);
          EXPECT_EQ(StepAction(grammar, run, k), row.Action);
          ++k;
        },
        whole);
    EXPECT_EQ(k, run.Steps.size());
    EXPECT_EQ(run.Parse.Steps, run.Steps.size());
    EXPECT_EQ(run.Parse.Accepted, result.Accepted);
    // Must hold before the block below, which dereferences both errors after testing just one of
    // them.
    ASSERT_EQ(run.Parse.Error.has_value(), result.Error.has_value());
    if (result.Error) {
      EXPECT_EQ(run.Parse.Error->Together, result.Error->Together);
    }
    EXPECT_EQ(run.Parse.Tree.Nodes.size(), result.Tree.Nodes.size());
  }
}

// A row made from the records is the row the driver handed out, whatever the window: the stack
// cut to its top, the input to its first tokens, in English and Japanese.
TEST(StepRow, IsTheTraceRow) {
  // Besides the default, these windows cover a single symbol and token, no input tokens at all,
  // and limits meant to cut nothing.
  const TraceWindow windows[] = {{}, {1, 1}, {2, 0}, {1000, 1000}};
  for (const auto& c : ParseCases()) {
    for (const TraceWindow& window : windows) {
      for (const Lang lang : {Lang::En, Lang::Ja}) {
        SCOPED_TRACE(c.grammar + " / " + c.program + " / " + std::to_string(window.StackSymbols));
        const Grammar grammar = Build(c.grammar);
        const SymbolId start = StartSymbol(grammar);
        const std::vector<TokenCls> tokens = Tokens(c.program);
        const StepRun run = RecordSteps(grammar, start, tokens);
        size_t k = 0;
        // One row object is reused for all steps of a run, so StepRow has to replace what a longer
        // earlier row left in it.
        TraceRow made;
        TraceParse(
            grammar, start, tokens,
            [&](const TraceRow& row) {
              ASSERT_LT(k, run.Steps.size());
              StepRow(grammar, run, tokens, k, made, window, lang);
              EXPECT_EQ(made.Step, row.Step);
              EXPECT_EQ(made.Kind, row.Kind);
              EXPECT_EQ(made.StackDepth, row.StackDepth);
              EXPECT_EQ(made.Stack, row.Stack) << "step " << row.Step;
              EXPECT_EQ(made.Remaining, row.Remaining);
              EXPECT_EQ(made.Input, row.Input) << "step " << row.Step;
              EXPECT_EQ(made.Action, row.Action);
              ++k;
            },
            window, lang);
        EXPECT_EQ(k, run.Steps.size());
      }
    }
  }
}

TEST(TraceParse, RowsStayBoundedOnALongProgram) {
  // Every "a" leaves a "b" waiting on the stack, so stack depth grows with the program while the
  // rows should not.
  const Grammar grammar = Build("S := a S b | #");
  std::string program;
  const size_t count = 50000;
  for (size_t i = 0; i < count; ++i) program += "a ";
  for (size_t i = 0; i < count; ++i) program += "b ";
  size_t widest = 0;
  size_t deepest = 0;
  TraceRow last;
  const ParseRun result =
      TraceParse(grammar, StartSymbol(grammar), Tokens(program), [&](const TraceRow& row) {
        widest = std::max({widest, row.Stack.size(), row.Input.size()});
        deepest = std::max(deepest, row.StackDepth);
        last.StackDepth = row.StackDepth;
        last.Remaining = row.Remaining;
      });
  EXPECT_TRUE(result.Accepted);
  // For n = 50000 there are n uses of S := a S b, n matches of "a", one S := #, n matches of "b"
  // and one match of "$": 150002 steps.
  EXPECT_EQ(result.Steps, 3 * count + 2);
  // Stack and input both grow to tens of thousands of entries here, so the 12 comes from the
  // default window.
  EXPECT_EQ(widest, 12u);
  EXPECT_EQ(deepest, count + 3);  // "$", every "b", then "S" and "a" before the last match
  // The last row is taken before its match, so "$" is still on the stack and still counted in the
  // remaining input.
  EXPECT_EQ(last.StackDepth, 1u);
  EXPECT_EQ(last.Remaining, 1u);
}

}  // namespace
}  // namespace Orvane
