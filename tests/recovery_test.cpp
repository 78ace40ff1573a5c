#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/Sentences.h"
#include "parse/Recovery.h"
#include "tests/Support.h"
#include "tests/reference/PlainRecovery.h"
#include "views/Recovery.h"
#include "views/TableGrid.h"
#include "views/Trace.h"

namespace Orvane {
namespace {

using Testing::Build;

constexpr std::string_view kLeftRecursive = "E := E + T | T\r\nT := T * F | F\r\nF := ( E ) | id";
constexpr std::string_view kCyclic = "S := A | x\r\nA := S";

// The sync tokens' ids: terminals, or "$".
std::vector<SymbolId> SyncIds(const Grammar& g, const std::vector<std::string>& names) {
  std::vector<SymbolId> ids;
  for (const std::string& name : names) ids.push_back(g.Symbols.Find(name));
  return ids;
}

RecoveryRun Recover(const Grammar& g, const std::vector<TokenCls>& tokens,
                    const std::vector<std::string>& sync = {}) {
  return ParseRecovering(g, StartSymbol(g), tokens, BuildSyncTable(g, SyncIds(g, sync)));
}

// The errors as "token:top:action", separated by spaces.
std::string Errors(const Grammar& g, const RecoveryRun& run) {
  std::string text;
  for (const RecoveryError& error : run.Errors) {
    if (!text.empty()) text += ' ';
    text += std::to_string(error.Token) + ":" + g.Name(error.Top) + ":" +
            RecoveryActionName(error.Action);
  }
  return text;
}

struct Case {
  std::string_view Grammar;
  std::string Program;
  std::string Expected;
  std::vector<std::string> Sync = {};
};

TEST(Recovery, EachProgramGivesItsErrors) {
  const std::string sample(kSampleGrammar);
  const Case cases[] = {
      {sample, std::string(kSampleProgram), ""},
      // one error: the end marker early, T missing; then E' vanishes
      {sample, "id +", "2:T:pop"},
      // several, far apart
      {sample, "if id + then id else while id * do { id , id id }", "3:T:pop 9:F:pop 14:T':skip"},
      // adjacent: * starts nothing after +, and the + after it is in FOLLOW(T)
      {sample, "id + * + id", "2:T:skip 3:T:pop"},
      // at the start
      {sample, "then id", "0:S:skip"},
      {sample, "x id", "0:S:skip"},
      // at the end
      {sample, "id id", "1:T':skip"},
      // the end marker early: everything still on the stack is missing
      {sample, "if id then", "3:S:pop 3:else:pop 3:S:pop"},
      {sample, "( id", "2:):pop"},
      // the end marker late: words after a whole program, and after a "$" of the program
      {sample, "id ) id", "1:$:skip 2:$:skip"},
      {sample, "id $ id", "2:$:skip 3:$:skip"},
      // the user's own synchronizing token pops where FOLLOW alone would skip
      {sample, "id id", "1:T':pop 1:E':pop 1:$:skip", {"id"}},
      // left recursion: each expansion that would not end pops its nonterminal
      {kLeftRecursive, "id + id", "0:E:pop 0:+:pop 0:T:pop 0:*:pop 1:$:skip 2:$:skip"},
      // a cycle, whose cell keeps its first rule S := A
      {kCyclic, "x", "0:S:pop 0:$:skip"},
      {kCyclic, "y", "0:S:skip 1:S:pop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Program);
    const Grammar g = Build(c.Grammar);
    std::vector<TokenCls> tokens;
    Tokenize(c.Program, tokens);
    EXPECT_EQ(Errors(g, Recover(g, tokens, c.Sync)), c.Expected);
  }
}

TEST(Recovery, ErrorsHaveTheirPlacesAndTheRunItsSteps) {
  const Grammar g = Testing::SampleGrammar();
  std::vector<TokenCls> tokens;
  Tokenize("if id\r\n  then", tokens);
  std::vector<RecoveryStepKind> kinds;
  const RecoveryRun run =
      ParseRecovering(g, StartSymbol(g), tokens, BuildSyncTable(g),
                      [&](const RecoveryStep& step) { kinds.push_back(step.Kind); });
  ASSERT_EQ(run.Errors.size(), 3u);
  const RecoveryError& first = run.Errors[0];
  EXPECT_EQ(first.Line, 2u);
  EXPECT_EQ(first.Column, 7u);  // the end marker, just after "then"
  EXPECT_EQ(first.Reason, RecoveryReason::Missing);
  EXPECT_EQ(run.Errors[1].Reason, RecoveryReason::Missing);
  EXPECT_EQ(kinds.size(), run.Steps);
  EXPECT_EQ(kinds[first.Step], RecoveryStepKind::Pop);
  EXPECT_EQ(kinds.back(), RecoveryStepKind::Accept);
  // The popped nodes stay in the tree, missing: error nodes, under a root that is none.
  EXPECT_EQ(run.Tree.Nodes[static_cast<size_t>(first.Node)].Kind, NodeKind::Error);
  EXPECT_EQ(run.Tree.Nodes[static_cast<size_t>(run.Errors[1].Node)].Kind, NodeKind::Error);
  EXPECT_FALSE(run.Tree.Failed());

  const auto reason = [&](std::string_view grammar, std::string_view program) {
    const Grammar h = Build(grammar);
    std::vector<TokenCls> words;
    Tokenize(program, words);
    return Recover(h, words).Errors.front().Reason;
  };
  EXPECT_EQ(reason(kSampleGrammar, "x"), RecoveryReason::NotInGrammar);
  EXPECT_EQ(reason(kSampleGrammar, "then"), RecoveryReason::Unexpected);
  EXPECT_EQ(reason(kSampleGrammar, "id )"), RecoveryReason::AfterEnd);
  EXPECT_EQ(reason(kLeftRecursive, "id"), RecoveryReason::Endless);
  EXPECT_EQ(reason("S := B c\r\nB := b", ""), RecoveryReason::NotInGrammar);  // the empty word
  // "$" not in FOLLOW(B): the end marker is not skipped but pops B, still unexpected
  EXPECT_EQ(reason("S := a B c\r\nB := b", "a"), RecoveryReason::Unexpected);
}

TEST(Recovery, SynchIsTheEmptyCellsUnderFollow) {
  const Grammar g = Build("S := a S b | c");
  EXPECT_EQ(RenderTableGrid(g, BuildSyncTable(g)),
            "   a      b      c  $\n"
            "S  a S b  synch  c  synch\n");
  const Grammar sample = Testing::SampleGrammar();
  const SyncTable sync = BuildSyncTable(sample, SyncIds(sample, {"then", "$"}));
  for (size_t r = 0; r < sample.Rows(); ++r) {
    for (size_t c = 0; c < sample.Table.Columns; ++c) {
      SCOPED_TRACE(sample.RowName(r) + " " + sample.ColumnName(c));
      const bool follows = sample.FollowSets[r].Contains(
          c == sample.EndColumn() ? SymbolTable::kEnd : sample.Symbols.ColumnSymbol(c));
      const bool extra = sample.ColumnName(c) == "then" || c == sample.EndColumn();
      EXPECT_EQ(sync.At(r, c), !sample.Table.Filled(r, c) && (follows || extra));
    }
  }
}

// The views: the trace's rows and errors, the tree's missing and skipped symbols, both languages.
TEST(RecoveryViews, TraceAndOutline) {
  const Grammar g = Build("S := a B c\r\nB := b");
  std::vector<TokenCls> tokens;
  Tokenize("a x c d", tokens);
  const SyncTable sync = BuildSyncTable(g);
  std::ostringstream trace;
  WriteRecoveryTraceText(g, StartSymbol(g), tokens, sync, trace);
  EXPECT_EQ(trace.str(), R"(step  stack    input      action
   1  $ S      a x c d $  S := a B c
   2  $ c B a  a x c d $  match a
   3  $ c B    x c d $    skip x (error 1)
   4  $ c B    c d $      pop B (error 2)
   5  $ c      c d $      match c
   6  $        d $        skip d (error 3)
   7  $        $          accept

3 errors; the first: line 1, column 3: x is not in the grammar: x skipped
1. line 1, column 3: x is not in the grammar: x skipped
2. line 1, column 5: B missing before c: B popped
3. line 1, column 7: d after the end of the program: d skipped
)");
  const RecoveryRun run = ParseRecovering(g, StartSymbol(g), tokens, sync);
  std::ostringstream outline;
  WriteRecoveryOutline(g, run, tokens, outline, Lang::Ja);
  EXPECT_EQ(outline.str(), R"(S
  a
  x  （読み飛ばし、エラー 1）
  B  （欠落、エラー 2）
  c
d  （読み飛ばし、エラー 3）
)");
  EXPECT_EQ(RecoveryErrorText(g, tokens, run.Errors[1], Lang::Ja),
            "1 行目 5 列目: c の前に B が欠けています。B をスタックから取り除きます（ポップ）。");
  EXPECT_EQ(RecoveryStatusText(g, tokens, run.Errors, Lang::Ja),
            "エラー 3 件。最初のエラー: 1 行目 3 列目: x "
            "はこの文法の終端記号ではありません。x を読み飛ばします。");
  EXPECT_EQ(RecoveryStatusText(g, tokens, {}, Lang::En), "no error");

  std::ostringstream json;
  StreamRecoveryTraceJson(g, tokens, sync, Lang::En, json);
  const std::string text = json.str();
  EXPECT_NE(text.find(R"("kind": "skip")"), std::string::npos);
  EXPECT_NE(text.find(R"("steps": 7, "accepted": false, "errors": [{"token": 1, "line": 1, )"
                      R"("column": 3, "top": "B", "action": "skip", "text": "x is not in the )"
                      R"(grammar: x skipped"}, )"),
            std::string::npos);
}

// The recorded steps, as the window and the page show them, are the trace's rows: the same stack
// from the chains below each top, the same action.
TEST(RecoveryViews, RecordedStepsAreTheTrace) {
  const Grammar g = Testing::SampleGrammar();
  std::vector<TokenCls> tokens;
  Tokenize("if id + then id else while id * do { id , id id } x $ id", tokens);
  const SyncTable sync = BuildSyncTable(g);
  RecoveryRecord record;
  const StepRun run = RecordRecoverySteps(g, StartSymbol(g), tokens, sync, record);
  std::vector<std::string> actions;
  std::vector<size_t> depths;
  const RecoveryRun traced =
      ParseRecovering(g, StartSymbol(g), tokens, sync, [&](const RecoveryStep& step) {
        actions.push_back(RecoveryStepAction(g, step, Lang::En));
        depths.push_back(step.Stack.size());
        if (step.Kind == RecoveryStepKind::Skip) {
          actions.back() = "skip " + std::string(tokens[step.TokenIndex].Symbol) + " (error " +
                           std::to_string(step.Error + 1) + ")";
        }
      });
  ASSERT_EQ(run.Steps.size(), actions.size());
  ASSERT_EQ(record.Errors.size(), traced.Errors.size());
  EXPECT_FALSE(run.Parse.Accepted);
  for (size_t k = 0; k < actions.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(RecoveryStepText(g, run, record, tokens, k), actions[k]);
    EXPECT_EQ(StackAt(run, k).size(), depths[k]);
  }
}

// Small alphabets, so that left recursion, cycles, empty alternatives, "#" inside a right side
// and "$" as a terminal all come up.
std::string RandomGrammar(std::mt19937& random) {
  static const std::vector<std::string> symbols = {"S", "A", "B", "C", "a", "b",
                                                   "c", "d", "#", "$", "A", "B"};
  static const std::vector<std::string> heads = {"S", "A", "B", "C"};
  const auto pick = [&](const std::vector<std::string>& from) {
    return from[random() % from.size()];
  };
  std::string text;
  const size_t lines = 1 + random() % 6;
  for (size_t l = 0; l < lines; ++l) {
    text += pick(heads) + " :=";
    const size_t alternatives = 1 + random() % 3;
    for (size_t a = 0; a < alternatives; ++a) {
      if (a > 0) text += " |";
      const size_t length = random() % 5;
      for (size_t s = 0; s < length; ++s) text += " " + pick(symbols);
    }
    text += "\r\n";
  }
  return text;
}

// A sentence of the grammar when it has one, then a few words changed, dropped or added.
std::string RandomProgram(const Grammar& g, std::mt19937& random) {
  static const std::vector<std::string> words = {"a", "b", "c", "d", "x", "$", "#", "S"};
  std::vector<std::string> program;
  const auto sentences = RandomSentences(g, 0, 1, 8, random());
  if (!sentences.empty()) {
    for (const SymbolId id : sentences.front()) program.push_back(g.Name(id));
  }
  const size_t changes = random() % 4;
  for (size_t k = 0; k < changes; ++k) {
    const size_t at = program.empty() ? 0 : random() % (program.size() + 1);
    const std::string word = words[random() % words.size()];
    switch (random() % 3) {
      case 0:
        program.insert(program.begin() + static_cast<std::ptrdiff_t>(at), word);
        break;
      case 1:
        if (at < program.size()) program[at] = word;
        break;
      default:
        if (at < program.size()) program.erase(program.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  std::string text;
  for (const std::string& word : program) text += word + " ";
  return text;
}

TEST(Recovery, AgreesWithThePlainRulesAndThePlainRun) {
  std::mt19937 random(321);
  size_t withErrors = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string grammarText = RandomGrammar(random);
    const Grammar g = Build(grammarText);
    if (g.Nonterminals.Empty()) continue;
    const std::string program = RandomProgram(g, random);
    SCOPED_TRACE(grammarText + "program: " + program);
    std::vector<TokenCls> tokens;
    Tokenize(program, tokens);
    std::vector<std::string> words;
    for (const TokenCls& token : tokens) words.emplace_back(token.Symbol);
    const std::vector<std::string> sync =
        i % 3 == 0 ? std::vector<std::string>{"b"} : std::vector<std::string>{};
    std::vector<SymbolId> syncIds;
    if (!sync.empty() && g.Symbols.Find("b") != SymbolTable::kNone &&
        g.Symbols.Column(g.Symbols.Find("b")) >= 0) {
      syncIds.push_back(g.Symbols.Find("b"));
    }
    const RecoveryRun run = ParseRecovering(g, StartSymbol(g), tokens, BuildSyncTable(g, syncIds));
    std::vector<Reference::PlainRecoveryError> real;
    for (const RecoveryError& error : run.Errors) {
      real.push_back(
          {error.Token, g.Name(error.Top), error.Action == RecoveryAction::Skip ? 's' : 'p'});
    }
    ASSERT_EQ(real, Reference::PlainRecover(g, words,
                                            syncIds.empty() ? std::vector<std::string>{} : sync));

    // The first error is where the plain run stops; without one the runs are the same.
    const ParseRun plain = TraceParse(g, StartSymbol(g), tokens, {});
    if (plain.Tree.Failed()) {
      ++withErrors;
      ASSERT_FALSE(run.Errors.empty());
      ASSERT_TRUE(plain.Error.has_value());
      EXPECT_EQ(run.Errors.front().Token, plain.Error->Token);
    } else {
      ASSERT_TRUE(run.Errors.empty());
      EXPECT_EQ(run.Steps, plain.Steps);
      ASSERT_EQ(run.Tree.Nodes.size(), plain.Tree.Nodes.size());
      for (size_t v = 0; v < run.Tree.Nodes.size(); ++v) {
        EXPECT_EQ(run.Tree.Nodes[v].Label, plain.Tree.Nodes[v].Label);
        EXPECT_EQ(run.Tree.Nodes[v].Kind, plain.Tree.Nodes[v].Kind);
        EXPECT_EQ(run.Tree.Nodes[v].Token, plain.Tree.Nodes[v].Token);
      }
    }
  }
  EXPECT_GT(withErrors, 5000u);  // the programs are mostly wrong, but not all
}

}  // namespace
}  // namespace Orvane
