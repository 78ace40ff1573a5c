#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "convert/Convert.h"
#include "views/Analysis.h"
#include "views/CheckText.h"
#include "views/Steps.h"
#include "views/StudyIndex.h"
#include "views/Trace.h"

namespace Orvane {
namespace {

// What each option makes, on a grammar with a conflict and a finding beyond it (E is never
// reached) and a program that stops on a word of terminals written together.
TEST(Analyse, MakesWhatTheOptionsAsk) {
  const std::string grammar = "S := a S | a b | ab\r\nE := e\r\n";
  const std::string program = "a aab";
  struct Case {
    const char* name;
    AnalysisOptions options;
    bool witnesses, findings, tokens, tree, steps, layout;
    bool searches = false;  // kept to make the witnesses, which the conflicts then lack
  };
  constexpr bool o = true, x = false;
  const Case cases[] = {
      {"everything", {.Layout = true}, o, o, o, o, o, o},
      {"the default", {}, o, o, o, o, o, x},
      {"grammar only",
       {.Witnesses = false, .Findings = false, .Parse = ParseDepth::None},
       x,
       x,
       x,
       x,
       x,
       x},
      {"table", {.Findings = false, .Parse = ParseDepth::None}, o, x, x, x, x, x},
      {"check", {.Parse = ParseDepth::None}, o, o, x, x, x, x},
      {"check, the witnesses made as they are written",
       {.StreamWitnesses = true, .Parse = ParseDepth::None},
       x,
       o,
       x,
       x,
       x,
       x,
       o},
      {"table, the witnesses made as they are written",
       {.StreamWitnesses = true, .Findings = false, .Parse = ParseDepth::None},
       x,
       x,
       x,
       x,
       x,
       x,
       o},
      {"trace",
       {.Witnesses = false, .Findings = false, .Parse = ParseDepth::Tokens},
       x,
       x,
       o,
       x,
       x,
       x},
      // The findings come with the witnesses, asked or not.
      {"tree", {.Witnesses = false, .Parse = ParseDepth::Tree}, o, o, o, o, x, x},
      {"a laid out tree", {.Parse = ParseDepth::Tree, .Layout = true}, o, o, o, o, x, o},
      {"layout without a tree", {.Parse = ParseDepth::Tokens, .Layout = true}, o, o, o, x, x, x},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<int> phase{-1};
    AnalysisOptions options = c.options;
    options.Phase = &phase;
    const std::shared_ptr<const Analysis> made = Analyse(grammar, program, options);
    ASSERT_TRUE(made);
    EXPECT_EQ(phase.load(), static_cast<int>(AnalysisPhase::Done));
    const CheckReport& check = made->Check;
    ASSERT_EQ(check.Analysed.Rows(), 2u);
    ASSERT_EQ(check.Conflicts.size(), 1u);
    EXPECT_EQ(check.Conflicts[0].Witnesses.empty(), !c.witnesses);
    ASSERT_EQ(made->Searches != nullptr, c.searches);
    if (c.searches) {
      EXPECT_EQ(made->Searches->Of(check.Conflicts[0]).size(), 2u);
    }
    EXPECT_EQ(check.Findings.empty(), !c.findings);
    std::vector<int> lines;
    for (const Rule& rule : check.Analysed.Rules) lines.push_back(rule.Line);
    EXPECT_EQ(lines, std::vector<int>({1, 1, 1, 2}));
    EXPECT_EQ(made->Program, program);
    EXPECT_EQ(made->Tokens.size(), c.tokens ? 3u : 0u);
    // The tree of "a aab": S expanded by "a S", then stopped at "aab" with a hint.
    EXPECT_EQ(made->Run.Parse.Tree.Nodes.size(), c.tree ? 3u : 0u);
    const std::optional<Rejection>& stopped = made->Run.Parse.Error;
    EXPECT_EQ(stopped && !stopped->Together.empty(), c.tree);
    EXPECT_FALSE(made->Run.Parse.Accepted);
    EXPECT_EQ(made->Run.Steps.size(), c.steps ? 3u : 0u);
    EXPECT_EQ(made->Run.Below.size(), c.steps ? 3u : 0u);
    EXPECT_EQ(made->Layout.Boxes.size(), c.layout ? 3u : 0u);
    EXPECT_EQ(made->LevelStart.empty(), !c.layout);
  }
}

// The tokens view the record's own copy of the program, wherever the text it was made from goes.
TEST(Analyse, TokensViewTheRecordsProgram) {
  std::string program = "x   y\r\nz";
  const std::shared_ptr<const Analysis> made = Analyse("S := x y z", program);
  program.assign(program.size(), '?');
  ASSERT_EQ(made->Tokens.size(), 4u);
  const char* begin = made->Program.data();
  const char* end = begin + made->Program.size();
  for (size_t k = 0; k + 1 < made->Tokens.size(); ++k) {
    const std::string_view word = made->Tokens[k].Symbol;
    EXPECT_TRUE(word.data() >= begin && word.data() + word.size() <= end) << k;
  }
  EXPECT_TRUE(made->Run.Parse.Accepted);
}

// Cancelled is asked after each phase; a yes at any of them gives nothing back, and a grammar
// without rules has no parse to ask after.
TEST(Analyse, StopsAtEachPhase) {
  struct Case {
    const char* grammar;
    int yesAt;  // the call of Cancelled that answers yes; 0 for none
    bool made;
    int calls;
  };
  const Case cases[] = {
      {"S := a", 0, true, 2},   {"S := a", 1, false, 1},   {"S := a", 2, false, 2},
      {"no rules", 0, true, 1}, {"no rules", 1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grammar) + " " + std::to_string(c.yesAt));
    int calls = 0;
    AnalysisOptions options;
    options.Layout = true;
    options.Cancelled = [&] { return ++calls == c.yesAt; };
    EXPECT_EQ(Analyse(c.grammar, "a", options) != nullptr, c.made);
    EXPECT_EQ(calls, c.calls);
  }
}

// One record read by many threads at once, each making every row of the trace from it.
TEST(Analyse, ReadByThreadsAtOnce) {
  std::string program;
  for (int i = 0; i < 2000; ++i) program += "( id ) + ";
  program += "id";
  const std::shared_ptr<const Analysis> made = Analyse(kSampleGrammar, program);
  const auto trace = [&made] {
    std::string text;
    TraceRow row;
    for (size_t k = 0; k < made->Run.Steps.size(); ++k) {
      StepRow(made->Check.Analysed, made->Run, made->Tokens, k, row);
      for (const std::string_view symbol : row.Stack) text.append(symbol) += ' ';
      text += row.Action + '\n';
    }
    return text;
  };
  const std::string alone = trace();
  std::vector<std::string> texts(4);
  std::vector<std::thread> threads;
  for (std::string& text : texts) threads.emplace_back([&] { text = trace(); });
  for (std::thread& thread : threads) thread.join();
  for (const std::string& text : texts) EXPECT_EQ(text, alone);
}

}  // namespace
}  // namespace Orvane

namespace Orvane {
namespace {

// Each cell's conflict is the one whose cell it is, in every row and column, "#"'s included;
// the grid's columns are the table's without "#"'s.
TEST(StudyIndex, FindsEachCellsConflict) {
  const std::shared_ptr<const Analysis> made =
      Analyse("S := a | a b | A\r\nA := a # | # | c\r\nB := c | c\r\n", "");
  const CheckReport& check = made->Check;
  const Grammar& g = check.Analysed;
  ASSERT_GE(check.Conflicts.size(), 2u);
  const StudyIndex index = IndexStudy(check);
  for (size_t r = 0; r < g.Table.Rows; ++r) {
    for (size_t c = 0; c < g.Table.Columns; ++c) {
      std::int32_t expected = -1;
      for (size_t k = 0; k < check.Conflicts.size(); ++k) {
        if (check.Conflicts[k].Row == r && check.Conflicts[k].Column == c) expected = int(k);
      }
      EXPECT_EQ(index.Conflicts.At(r, c), expected) << r << "," << c;
    }
  }
  EXPECT_EQ(index.Conflicts.At(g.Table.Rows, 0), -1);
  EXPECT_EQ(index.Columns.size() + 1, g.Table.Columns);
  for (const size_t c : index.Columns) EXPECT_NE(g.ColumnName(c), "#");
  EXPECT_EQ(index.FindingOrder, FindingsByLine(check));
}

TEST(StudyIndex, SlicesStayInTheirView) {
  const struct {
    std::int64_t from, count;
    size_t size, begin, end;
  } cases[] = {{0, 5, 10, 0, 5}, {8, 5, 10, 8, 10}, {-3, 5, 10, 0, 2}, {12, 5, 10, 10, 10},
               {3, -1, 10, 3, 3}, {0, 0, 0, 0, 0},  {-5, 2, 10, 0, 0}};
  for (const auto& c : cases) {
    const RowSlice slice = SliceRows(c.from, c.count, c.size);
    EXPECT_EQ(slice.Begin, c.begin) << c.from << " " << c.count;
    EXPECT_EQ(slice.End, c.end) << c.from << " " << c.count;
  }
}

}  // namespace
}  // namespace Orvane
