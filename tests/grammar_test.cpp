/*
 * Checks how grammar text becomes rules and symbol lists, and how FIRST and FOLLOW sets are
 * computed from them. Most tests build a Grammar from text and compare names in order, so a
 * changed order fails as a wrong name does; the last one fills a Grammar by hand and runs
 * ComputeFirst, then ComputeFollow. The sets are indexed like Nonterminals: row i of an
 * expectation belongs to the i-th nonterminal. A Recorder collects reported messages, whose count
 * shows how many passes ran.
 */
#include <gtest/gtest.h>

#include "grammar/First.h"
#include "grammar/Follow.h"
#include "tests/Support.h"

namespace Orvane {
namespace {

using Testing::Build;
using Testing::Items;
using Testing::Recorder;
using Testing::SampleGrammar;
using Symbols = std::vector<std::string>;

std::vector<std::string> RuleTexts(const Grammar& grammar) {
  std::vector<std::string> texts;
  for (const Rule& rule : grammar.Rules) texts.push_back(RuleText(grammar, rule));
  return texts;
}

TEST(ReadRules, SampleGrammarListsInOrder) {
  const Grammar g = SampleGrammar();
  EXPECT_EQ(g.RuleCount, 16);
  EXPECT_EQ(RuleTexts(g), (Symbols{
                              "S := E",
                              "S := if E then S else S",
                              "S := while E do S",
                              "S := { Slist }",
                              "E := T E'",
                              "E' := + T E'",
                              "E' := #",
                              "T := F T'",
                              "T' := * F T'",
                              "T' := #",
                              "F := ( E )",
                              "F := id",
                              "F := const",
                              "Slist := S Slist'",
                              "Slist' := , S Slist'",
                              "Slist' := #",
                          }));
  // Symbols are listed where they are first met, on either side: Slist comes before T because "S
  // := { Slist }" is read before "E := T E'". "#" is listed among the terminals.
  EXPECT_EQ(Items(g.Nonterminals), (Symbols{"S", "E", "Slist", "T", "E'", "F", "T'", "Slist'"}));
  EXPECT_EQ(Items(g.Terminals), (Symbols{"if", "then", "else", "while", "do", "{", "}", "+", "#",
                                         "*", "(", ")", "id", "const", ","}));
}

struct ReadCase {
  std::string text;
  Symbols rules;
  Symbols nonterminals;
  Symbols terminals;
};

// A symbol can be in both lists: in "a := x a" the left side makes "a" a nonterminal, while on the
// right it is a terminal. What a second ":=" cuts off is not listed either, so "y" is missing from
// the terminals of "A := x := y".
TEST(ReadRules, Notation) {
  const std::vector<ReadCase> cases = {
      {"A :=   x    y   ", {"A := x y"}, {"A"}, {"x", "y"}},
      {"A := x | y", {"A := x", "A := y"}, {"A"}, {"x", "y"}},
      {"A := x := y", {"A := x"}, {"A"}, {"x"}},
      {"A := x |", {"A := x", "A :="}, {"A"}, {"x"}},
      {"A :=", {"A :="}, {"A"}, {}},
      {"   := x\r\nno assignment here\r\n\r\n", {}, {}, {}},
      {"a := x a", {"a := x a"}, {"a"}, {"x", "a"}},
      {"A B := x", {"A B := x"}, {"A B"}, {"x"}},
      {"A := x\r\nB := y\r\nA := z", {"A := x", "B := y", "A := z"}, {"A", "B"}, {"x", "y", "z"}},
      {"A := x\ty", {"A := x\ty"}, {"A"}, {"x\ty"}},
      {"S := a $ B", {"S := a $ B"}, {"S", "B"}, {"a", "$"}},
      {"\u3000A := x\u3000", {"\u3000A := x\u3000"}, {"\u3000A"}, {"x\u3000"}},
  };
  for (const auto& c : cases) {
    const Grammar g = Build(c.text);
    EXPECT_EQ(RuleTexts(g), c.rules) << c.text;
    EXPECT_EQ(Items(g.Nonterminals), c.nonterminals) << c.text;
    EXPECT_EQ(Items(g.Terminals), c.terminals) << c.text;
  }
}

TEST(ReadRules, EmptyAlternativeKeepsOneEmptySymbol) {
  const Grammar g = Build("A := x |");
  ASSERT_EQ(g.Rules.size(), 2u);
  // The right side holds one symbol with an empty name; it is not an empty vector.
  EXPECT_EQ(Testing::Names(g, g.Rules[1].Rhs), Symbols{""});
}

TEST(BuildGrammar, NoNonterminalGivesTheEmptyRecordSilently) {
  for (const char* text : {"", "\r\n", "no rules", " := x"}) {
    Recorder recorder;
    const Grammar g = Build(text, recorder);
    EXPECT_EQ(g.Nonterminals.Count(), 0);
    EXPECT_TRUE(g.Table.Cells.empty());
    EXPECT_TRUE(g.FollowSets.empty());
    EXPECT_TRUE(recorder.Messages.empty());
  }
}

TEST(ComputeFirst, SampleGrammar) {
  const Grammar g = SampleGrammar();
  // Within a row, names stand in the order they were inserted. S gets "if", "while" and "{" in the
  // first pass; "(", "id" and "const" must climb from F through T and E, one pass each, and so
  // come last.
  const std::vector<Symbols> expected = {
      {"if", "while", "{", "(", "id", "const"},
      {"(", "id", "const"},
      {"if", "while", "{", "(", "id", "const"},
      {"(", "id", "const"},
      {"+", "#"},
      {"(", "id", "const"},
      {"*", "#"},
      {",", "#"},
  };
  ASSERT_EQ(g.FirstSets.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(Items(g, g.FirstSets[i]), expected[i]) << i;
}

TEST(FirstOfSequence, SampleGrammar) {
  const Grammar g = SampleGrammar();
  const auto first = [&](size_t rule, size_t start) {
    return Items(g, FirstOfSequence(g, g.Rules[rule].Rhs, start));
  };
  // Rule numbers count from 0 in the order read: 13 is "Slist := S Slist'". S cannot vanish, so
  // nothing of Slist' is added.
  EXPECT_EQ(first(13, 0), (Symbols{"if", "while", "{", "(", "id", "const"}));
  EXPECT_EQ(first(5, 1), (Symbols{"(", "id", "const"}));
  EXPECT_EQ(first(8, 2), (Symbols{"*", "#"}));
  // Rule 4, "E := T E'", has two symbols, so start 2 is past its end: the result is empty, not
  // "#". Callers must treat that case themselves.
  EXPECT_EQ(first(4, 2), Symbols{});
  EXPECT_EQ(first(6, 0), Symbols{"#"});
}

// Also used for the small FOLLOW grammars, where "first" holds the expected FOLLOW sets.
struct FirstCase {
  std::string text;
  std::vector<Symbols> first;  // in the order of Nonterminals
};

TEST(ComputeFirst, SmallGrammars) {
  // A symbol that cannot vanish hides what is behind it: "A := A x | y" gives no "x", and the
  // undefined D in "A := D x" leaves A empty. "#" is passed up only if the whole right side
  // vanishes, as in "A := B C".
  const std::vector<FirstCase> cases = {
      {"A := B x\r\nB := y | #", {{"y", "x"}, {"y", "#"}}},
      {"A := B C\r\nB := y | #\r\nC := #", {{"y", "#"}, {"y", "#"}, {"#"}}},
      {"A := A x | y", {{"y"}}},
      {"A := D x", {{}, {}}},
      {"A := # x", {{"#"}}},
      // The empty symbol of an empty alternative vanishes like "#".
      {"A := x |", {{"x", "#"}}},
      {"A :=\r\nB := A y", {{"#"}, {"y"}}},
      // Later rules see what earlier ones inserted in the same pass.
      {"A := B\r\nB := C\r\nC := c", {{"c"}, {"c"}, {"c"}}},
  };
  for (const auto& c : cases) {
    const Grammar g = Build(c.text);
    ASSERT_EQ(g.FirstSets.size(), c.first.size()) << c.text;
    for (size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_EQ(Items(g, g.FirstSets[i]), c.first[i]) << c.text << " #" << i;
    }
  }
}

TEST(ComputeFollow, SampleGrammar) {
  const Grammar g = SampleGrammar();
  // E takes "$" from S at rule 0, when S has nothing else, then "then", "do" and ")" from its own
  // uses. S gains "else", "," and "}" later in that pass, so E gets them only in the next one.
  const std::vector<Symbols> expected = {
      {"$", "else", ",", "}"},
      {"$", "then", "do", ")", "else", ",", "}"},
      {"}"},
      {"+", "$", "then", "do", ")", "else", ",", "}"},
      {"$", "then", "do", ")", "else", ",", "}"},
      {"*", "+", "$", "then", "do", ")", "else", ",", "}"},
      {"+", "$", "then", "do", ")", "else", ",", "}"},
      {"}"},
  };
  ASSERT_EQ(g.FollowSets.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(Items(g, g.FollowSets[i]), expected[i]) << i;
}

TEST(ComputeFollow, SmallGrammars) {
  // Only the first nonterminal starts with "$": X has an empty set and hands nothing to S. In "S
  // := A B" A gets "b" from B and, as B can vanish, "$" from S as well.
  const std::vector<FirstCase> cases = {
      {"S := A b\r\nA := a", {{"$"}, {"b"}}},
      {"S := A B\r\nA := a\r\nB := b | #", {{"$"}, {"b", "$"}, {"$"}}},
      {"S := a\r\nX := S", {{"$"}, {}}},
      {"S := S a | b", {{"$", "a"}}},
      {"S := A #\r\nA := a", {{"$"}, {"$"}}},
  };
  for (const auto& c : cases) {
    const Grammar g = Build(c.text);
    ASSERT_EQ(g.FollowSets.size(), c.first.size()) << c.text;
    for (size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_EQ(Items(g, g.FollowSets[i]), c.first[i]) << c.text << " #" << i;
    }
  }
}

// The empty symbol is neither a terminal nor listed: each FOLLOW pass reports it once.
TEST(ComputeFollow, EmptySymbolReportsErrorOnEveryPass) {
  Recorder one;
  Build("A := x |", one);
  // One message means one pass: the "$" given to the start symbol does not call for another.
  EXPECT_EQ(one.Messages, (Symbols{"ERROR"}));

  // B's set grows in the first pass, so a second pass runs and reports again.
  Recorder two;
  const Grammar g = Build("S := B c\r\nB := A\r\nA :=", two);
  EXPECT_EQ(two.Messages, (Symbols{"ERROR", "ERROR"}));
  // Row 2 is A, which takes "c" from B in the first pass, because "S := B c" is handled before "B
  // := A".
  EXPECT_EQ(Items(g, g.FollowSets[2]), (Symbols{"c"}));
}

TEST(ComputeFirstAndFollow, RuleWithUnlistedLeftSideIsReportedAndPassedOver) {
  Grammar g;
  AddRule(g, "S", "a");
  // Pushed directly, without AddRule, so that Q is interned but not listed as a nonterminal;
  // RuleCount then has to be set by hand.
  g.Rules.push_back(Rule{g.Symbols.Intern("Q"), {g.Symbols.Intern("b")}});
  g.RuleCount = 2;
  Recorder recorder;
  ComputeFirst(g, recorder.Sink());
  // Once per pass: the first inserts "a", the second finds nothing new.
  EXPECT_EQ(recorder.Messages, (Symbols{"ERROR", "ERROR"}));
  EXPECT_EQ(Items(g, g.FirstSets[0]), (Symbols{"a"}));
  // Cleared so that the FOLLOW messages are counted apart from those of FIRST.
  recorder.Messages.clear();
  ComputeFollow(g, recorder.Sink());
  EXPECT_EQ(recorder.Messages, (Symbols{"ERROR"}));
  EXPECT_EQ(Items(g, g.FollowSets[0]), (Symbols{"$"}));
}

}  // namespace
}  // namespace Orvane
