#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grammar/First.h"
#include "grammar/Follow.h"
#include "tests/Support.h"

namespace Orvane {
namespace {

using namespace std::string_literals;
using Symbols = std::vector<std::string>;
using Testing::Items;

// Inputs far beyond a classroom grammar: each one must convert, render and come back normally.
struct Pass {
  ConvertOutput Output;
  Symbols Messages;
};

Pass Press(std::string_view grammar, std::string_view program) {
  Testing::Recorder recorder;
  ConvertOutput output = Convert(grammar, program, recorder.Sink());
  return {std::move(output), std::move(recorder.Messages)};
}

std::string Result(const std::string& compact, const std::string& labelled) {
  return "----RESULT----\r\n\r\n" + compact + "\r\n\r\n----RESULT----\r\n\r\n" + labelled;
}

// The two renderings, read back out of the result text.
struct Renderings {
  std::string Compact;
  std::string Labelled;
};

Renderings Split(const std::string& result) {
  const std::string head = "----RESULT----\r\n\r\n";
  const std::string between = "\r\n\r\n----RESULT----\r\n\r\n";
  const size_t middle = result.find(between);
  EXPECT_EQ(result.substr(0, head.size()), head);
  EXPECT_NE(middle, std::string::npos);
  return {result.substr(head.size(), middle - head.size()), result.substr(middle + between.size())};
}

std::string Repeat(std::string_view piece, size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

std::string Numbered(std::string_view name, size_t i) {
  return std::string(name) + std::to_string(i);
}

// S[a S[a ... S[]]]: the right-recursive list, one level per word, its end expanded by "#".
// Compact: the innermost level shows its word alone, every level above wraps it in "[a ...]".
void ExpectList(const Pass& pass, const std::string& start, const std::string& word, size_t n) {
  EXPECT_TRUE(pass.Messages.empty());
  const Renderings r = Split(pass.Output.ResultText);
  EXPECT_TRUE(r.Compact == Repeat("[" + word + " ", n - 1) + word + Repeat("]", n - 1));
  EXPECT_TRUE(r.Labelled == Repeat(start + "[" + word + " ", n) + start + "[]" + Repeat("]", n));
}

TEST(Stress, TreeAMillionNodesDeep) {
  const size_t n = 1'000'000;
  const Pass pass = Press("S := a S | #", Repeat("a ", n));
  ExpectList(pass, "S", "a", n);
  EXPECT_EQ(Testing::Items(pass.Output.ListItems),
            (Symbols{"M[S,a] ： S := a S ", "M[S,#] ： ", "M[S,$] ： S := # ", "", ""}));
}

// Ten megabytes, most of it separators of every kind between long words; lone CRs and LFs stay
// inside their words.
TEST(Stress, ProgramOfTenMegabytes) {
  const std::string word = Repeat("w", 60) + "\r" + Repeat("v", 60) + "\n";
  const std::string separators = " \t \r\n\r\n  \t\t \r\n    \t";
  const size_t n = 10'000'000 / (word.size() + separators.size());
  std::string program = "\r\n\t  " + Repeat(word + separators, n);
  ASSERT_GE(program.size(), 9'900'000u);
  ExpectList(Press("L := " + word + " L | #", program), "L", word, n);
}

// 10,000 lines in two chains: FIRST climbs one rule of the A chain per whole pass over the
// rules, FOLLOW one rule of the B chain.
TEST(Stress, GrammarOfTenThousandLines) {
  const size_t n = 5000;
  std::string grammar = "S := A1 | d B" + std::to_string(n) + "\r\n";
  for (size_t i = 1; i < n; ++i)
    grammar += Numbered("A", i) + " := " + Numbered("A", i + 1) + "\r\n";
  grammar += Numbered("A", n) + " := a\r\nB1 := b\r\n";
  for (size_t i = 2; i <= n; ++i)
    grammar += Numbered("B", i) + " := b " + Numbered("B", i - 1) + "\r\n";

  Testing::Recorder recorder;
  const Grammar g = Testing::Build(grammar, recorder);
  EXPECT_TRUE(recorder.Messages.empty());
  ASSERT_EQ(g.Nonterminals.Count(), int(2 * n + 1));
  EXPECT_EQ(Items(g.Terminals), (Symbols{"d", "a", "b"}));
  // "a" comes up the chain only on later passes; "d" is there after the first.
  EXPECT_EQ(Items(g, g.FirstSets[0]), (Symbols{"d", "a"}));
  EXPECT_EQ(Items(g, g.FirstSets[1]), Symbols{"a"});  // A1
  for (const SymbolSet& follow : g.FollowSets) EXPECT_EQ(Items(g, follow), Symbols{"$"});

  const Pass chainA = Press(grammar, "a");
  EXPECT_TRUE(chainA.Messages.empty());
  EXPECT_EQ(Testing::Items(chainA.Output.ListItems).size(), (2 * n + 1) * 4 + (2 * n + 1) + 1);
  EXPECT_EQ(Testing::Items(chainA.Output.ListItems)[0], "M[S,d] ： S := d B5000 ");
  const Renderings a = Split(chainA.Output.ResultText);
  EXPECT_EQ(a.Compact, "a");
  std::string nested = "S[";
  for (size_t i = 1; i <= n; ++i) nested += Numbered("A", i) + "[";
  EXPECT_EQ(a.Labelled, nested + "a" + Repeat("]", n + 1));

  const Pass chainB = Press(grammar, "d" + Repeat(" b", n));
  EXPECT_TRUE(chainB.Messages.empty());
  const Renderings b = Split(chainB.Output.ResultText);
  EXPECT_TRUE(b.Compact == "[d " + Repeat("[b ", n - 1) + "b" + Repeat("]", n));
  std::string list = "S[d ";
  for (size_t i = n; i > 1; --i) list += Numbered("B", i) + "[b ";
  EXPECT_TRUE(b.Labelled == list + "B1[b]" + Repeat("]", n));
}

TEST(Stress, OneLineOfAHundredThousandAlternatives) {
  const size_t n = 100'000;
  std::string grammar = "S := t0";
  for (size_t i = 1; i < n; ++i) grammar += " | " + Numbered("t", i);
  grammar += " | #";
  const Pass pass = Press(grammar, "t99999");
  EXPECT_TRUE(pass.Messages.empty());
  const Symbols items = Testing::Items(pass.Output.ListItems);
  ASSERT_EQ(items.size(), n + 2 + 2);  // n terminals, "#" and "$", the block's end, the last piece
  EXPECT_EQ(items[0], "M[S,t0] ： S := t0 ");
  EXPECT_EQ(items[n - 1], "M[S,t99999] ： S := t99999 ");
  EXPECT_EQ(items[n], "M[S,#] ： ");
  EXPECT_EQ(items[n + 1], "M[S,$] ： S := # ");
  EXPECT_EQ(pass.Output.ResultText, Result("t99999", "S[t99999]"));
}

TEST(Stress, SingleTokenOfOneMegabyte) {
  const std::string token = Repeat("long", 256 * 1024);
  const Pass known = Press("S := " + token, "\r\n " + token + " \r\n");
  EXPECT_TRUE(known.Messages.empty());
  EXPECT_EQ(known.Output.ResultText, Result(token, "S[" + token + "]"));
  EXPECT_EQ(Testing::Items(known.Output.ListItems)[0], "M[S," + token + "] ： S := " + token + " ");

  const Pass unknown = Press("S := a", token);
  const std::string label = "$$ トークン[ " + token + " ]は文法中に存在しません";
  EXPECT_EQ(unknown.Output.ResultText, Result(label, label));
}

// The core does not look at what the bytes mean: NUL, a CR or LF on its own, and bytes that are
// not UTF-8 are characters of their symbols like any other.
TEST(Stress, AnyBytesAreCharacters) {
  struct Case {
    std::string grammar;
    std::string program;
    Symbols items;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"S := a\0b c\r"s,
       "a\0b\tc\r"s,
       {"M[S,a\0b] ： S := a\0b c\r "s, "M[S,c\r] ： ", "M[S,$] ： ", "", ""},
       Result("[a\0b c\r]"s, "S[a\0b c\r]"s)},
      {"S\n := \xfe \xc3\x28 | #\r\n",
       "\xfe\r\n\xc3\x28",
       {"M[S\n,\xfe] ： S\n := \xfe \xc3\x28 ", "M[S\n,\xc3\x28] ： ", "M[S\n,#] ： ",
        "M[S\n,$] ： S\n := # ", "", ""},
       Result("[\xfe \xc3\x28]", "S\n[\xfe \xc3\x28]")},
      // A left side that is not a capital letter is a nonterminal of the grammar, but on the
      // stack it counts as a terminal and must match the first token.
      {"\xff := \xfe",
       "\xfe",
       {"M[\xff,\xfe] ： \xff := \xfe ", "M[\xff,$] ： ", "", ""},
       Result("$$ [ \xff ]が来るべきところに [ \xfe ]が来ています",
              "$$ [ \xff ]が来るべきところに [ \xfe ]が来ています")},
      {"S := \xed\xa0\x80",
       "\0\r"s,
       {"M[S,\xed\xa0\x80] ： S := \xed\xa0\x80 ", "M[S,$] ： ", "", ""},
       Result("$$ トークン[ \0\r ]は文法中に存在しません"s,
              "$$ トークン[ \0\r ]は文法中に存在しません"s)},
  };
  for (const Case& c : cases) {
    const Pass pass = Press(c.grammar, c.program);
    EXPECT_TRUE(pass.Messages.empty());
    EXPECT_EQ(Testing::Items(pass.Output.ListItems), c.items);
    EXPECT_EQ(pass.Output.ResultText, c.result);
  }
}

// Every line twice: each cell that can hold a rule is claimed again by the second line (the
// "#" column never holds one). Every claim must come out, in order.
TEST(Stress, EveryCellConflicts) {
  const size_t rows = 200;
  const size_t terminals = 200;
  std::string grammar;
  for (size_t j = 1; j <= rows; ++j) {
    const std::string next = Numbered("X", j % rows + 1);
    std::string line = Numbered("X", j) + " :=";
    for (size_t i = 1; i <= terminals; ++i) line += " " + Numbered("t", i) + " " + next + " |";
    line += " #\r\n";
    grammar += line + line;
  }
  const Pass pass = Press(grammar, "t5 t7");
  ASSERT_EQ(pass.Messages.size(), rows * (terminals + 1));
  EXPECT_EQ(pass.Messages.front(), "M[X1,t1] で重複");
  EXPECT_EQ(pass.Messages[terminals - 1], "M[X1,t200] で重複");
  EXPECT_EQ(pass.Messages[terminals], "M[X1,$] で重複");
  EXPECT_EQ(pass.Messages[terminals + 1], "M[X2,t1] で重複");
  EXPECT_EQ(pass.Messages.back(), "M[X200,$] で重複");
  EXPECT_EQ(Testing::Items(pass.Output.ListItems).size(), rows * (terminals + 2) + rows + 1);
  EXPECT_EQ(pass.Output.ResultText, Result("[t5 t7]", "X1[t5 X2[t7 X3[]]]"));
}

}  // namespace
}  // namespace Orvane
