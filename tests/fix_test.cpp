#include <gtest/gtest.h>

#include <set>

#include "analysis/Sentences.h"
#include "repair/Fix.h"
#include "tests/Support.h"
#include "tests/reference/Earley.h"

namespace Orvane {
namespace {

// Every word up to length over the alphabet is in both languages or in neither.
void ExpectSameLanguage(const std::string& before, const std::string& after, size_t length) {
  const Reference::Earley a(before);
  const Reference::Earley b(after);
  std::vector<std::string> alphabet(a.Terminals().begin(), a.Terminals().end());
  for (const std::string& t : b.Terminals()) {
    if (!a.Terminals().count(t)) alphabet.push_back(t);
  }
  std::vector<std::vector<std::string>> words{{}};
  for (size_t n = 0; n <= length; ++n) {
    std::vector<std::vector<std::string>> longer;
    for (const auto& word : words) {
      ASSERT_EQ(a.Accepts(word), b.Accepts(word)) << testing::PrintToString(word) << "\n"
                                                  << before << "\n->\n"
                                                  << after;
      if (n == length) continue;
      for (const std::string& t : alphabet) {
        auto next = word;
        next.push_back(t);
        longer.push_back(std::move(next));
      }
    }
    words = std::move(longer);
  }
}

TEST(Fix, KeepsTheLanguageAndReachesLL1WhereItCan) {
  const struct {
    std::string grammar;
    bool ll1;
    bool ambiguous;
  } cases[] = {
      {"E := E + T | T\r\nT := T * F | F\r\nF := ( E ) | id", true, false},
      {"S := A a | b\r\nA := S c | d", false, false},
      {"S := a b | a c | a", true, false},
      // Alternatives that begin alike are factored together even with another between them.
      {"S := a x | b | a y", true, false},
      {"S := a | B\r\nB := B b\r\nC := c", true, false},
      // Ambiguous ("a y x x" is A(a) S(y x) x and A() S(a y x) x), but no witness of the
      // result shows it.
      {"S := A S x | y\r\nA := # | a", false, false},
      {"S := if E then S | if E then S else S | id\r\nE := id", false, true},
      {"E := E + E | id", false, true},
      // A cycle gives every sentence endless derivations.
      {"S := A | a\r\nA := S | b", false, true},
      {"S := x | x | S y", true, false},
      {"S := a A | a B\r\nA := b | c\r\nB := b d", false, false},
      // A start symbol that does not read as a nonterminal: what is made from it must.
      {"w := a x | a", true, false},
      // Left sides that no right side could name: what is made from them can be named.
      {"S :: := a x | a", true, false},
      {"A|B := a x | a", true, false},
      // "=" heads a line and is a terminal on the right: the terminal is no recursion. "a" is
      // A() a and a, but with A put in place where it is used and factored the language has an
      // LL(1) grammar.
      {"= := A a | a\r\nA := = B | a | #\r\nB := b", true, false},
      // "a" heads a line and can vanish; the terminal "a" cannot. "a" is a() and B(a); once B is
      // put in place no conflict left shows an ambiguity.
      {"a := B | a\r\nB := a | # | S x\r\nS := A y | a\r\nA := B a | d", false, false},
      // Unambiguous with an LL(1) equivalent, found by putting A, then B, in place and factoring.
      {"S := A a\r\nA := B\r\nB := a | #", true, false},
      {"S := A a\r\nA := B | c\r\nB := a | #", true, false},
      // The textbook's indirect left recursion with an empty rule: removed, its language kept.
      {"S := A a | b\r\nA := A c | S d | #", false, false},
  };
  for (const auto& c : cases) {
    const FixResult result = FixGrammar(SplitText(c.grammar, "\r\n"));
    SCOPED_TRACE(c.grammar + "\n->\n" + result.Grammar);
    EXPECT_EQ(result.Check.IsLL1(), c.ll1);
    EXPECT_EQ(!result.Ambiguity.empty(), c.ambiguous);
    ExpectSameLanguage(c.grammar, result.Grammar, 6);
  }
}

TEST(Fix, ExactResultsAndSteps) {
  const FixResult left = FixGrammar(SplitText("E := E + T | T\r\nT := id", "\r\n"));
  EXPECT_EQ(left.Grammar, "E := T E'\r\nE' := + T E' | #\r\nT := id\r\n");
  ASSERT_EQ(left.Steps.size(), 1u);
  EXPECT_STREQ(KindName(left.Steps[0].Kind), "left-recursion");
  EXPECT_EQ(left.Steps[0].Before, (std::vector<std::string>{"E := E + T | T"}));
  // New names never clash with the user's own.
  const FixResult clash = FixGrammar(SplitText("E := E x | y\r\nE' := z", "\r\n"));
  EXPECT_EQ(clash.Grammar, "E := y E''\r\nE'' := x E'' | #\r\n");
  // A cycle is named and left.
  const FixResult cycle = FixGrammar(SplitText("S := A | a\r\nA := S | b", "\r\n"));
  EXPECT_STREQ(KindName(cycle.Steps.front().Kind), "cycle");
  // An empty language is said so and left.
  const FixResult empty = FixGrammar(SplitText("S := S a", "\r\n"));
  EXPECT_EQ(empty.Grammar, "S := S a\r\n");
  EXPECT_STREQ(KindName(empty.Steps.front().Kind), "unproductive");
}

// Fix's answers whole: the grammar it writes and the kinds of its steps.
TEST(Fix, WholeAnswers) {
  const struct {
    std::string grammar;
    std::string fixed;
    std::vector<std::string> kinds;
  } cases[] = {
      // Inlined at the conflicts, then factored.
      {"S := A a\r\nA := B\r\nB := a | #",
       "S := a S'\r\nS' := a | #\r\n",
       {"substitute", "substitute", "left-factor"}},
      // The textbook's way: S, which comes first, is left; A takes S's alternatives in front of
      // it, and its direct recursion goes. A later member of the recursion is never put in front
      // of an earlier one, so the empty rule cannot bring it back for ever.
      {"S := A a | b\r\nA := A c | S d | #",
       "S := b S' | A' a\r\nS' := d A' a | #\r\nA' := c A' | a d A' | #\r\n",
       {"substitute", "left-recursion", "substitute", "left-factor"}},
      // From the third name made from one root on, a number after one prime.
      {"E := E x | y\r\nE' := z\r\nE'' := w",
       "E := y E'3\r\nE'3 := x E'3 | #\r\n",
       {"unreachable", "unreachable", "left-recursion"}},
      {"S := a b c | a b d | a b | a",
       "S := a S'\r\nS' := b S'' | #\r\nS'' := c | d | #\r\n",
       {"left-factor", "left-factor"}},
      // Putting A in place gives y twice: once is kept, and one factoring does.
      {"S := B x\r\nB := A y | y | #\r\nA := y | #",
       "S := B x\r\nB := y B' | #\r\nB' := y | #\r\n",
       {"substitute", "left-factor"}},
      {"S := B z\r\nB := A A | y\r\nA := y | #",
       "S := B z\r\nB := y B' | #\r\nB' := y | #\r\n",
       {"substitute", "left-factor"}},
      // The tail A' made for A's recursion can vanish, so B := A' B z begins with B: that
      // hidden recursion is put in place and removed too.
      {"S := A B\r\nA := A x | # | B y\r\nB := A B z | w",
       "S := A B\r\nA := A' | B y A'\r\nA' := x A' | #\r\nB := x A' B z B' | w B'\r\n"
       "B' := z B' | y A' B z B' | #\r\n",
       {"left-recursion", "substitute", "substitute", "left-recursion"}},
  };
  for (const auto& c : cases) {
    const FixResult result = FixGrammar(SplitText(c.grammar, "\r\n"));
    EXPECT_EQ(result.Grammar, c.fixed) << c.grammar;
    std::vector<std::string> kinds;
    for (const FixStep& step : result.Steps) kinds.push_back(KindName(step.Kind));
    EXPECT_EQ(kinds, c.kinds) << c.grammar;
    // No step writes an alternative twice, and none leaves left recursion behind.
    for (const FixStep& step : result.Steps) {
      for (const std::string& line : step.After) {
        const size_t assign = line.find(" := ");
        ASSERT_NE(assign, std::string::npos) << line;
        const std::vector<std::string> alternatives = SplitText(line.substr(assign + 4), " | ");
        EXPECT_EQ(std::set<std::string>(alternatives.begin(), alternatives.end()).size(),
                  alternatives.size())
            << c.grammar << ": " << line;
      }
    }
    for (const Finding& finding : result.Check.Findings) {
      EXPECT_NE(finding.Kind, FindingKind::LeftRecursion) << c.grammar << "\n" << result.Grammar;
    }
  }
}

TEST(Sentences, ShortestAndRandomAreSentences) {
  const std::string text = "E := T E'\r\nE' := + T E' | #\r\nT := ( E ) | id\r\nX := X x";
  const Grammar g = Testing::Build(text);
  const auto shortest = ShortestSentences(g);
  ASSERT_EQ(shortest.size(), 4u);
  EXPECT_EQ(Testing::Names(g, *shortest[0]), (std::vector<std::string>{"id"}));
  EXPECT_FALSE(shortest[3].has_value());
  const Reference::Earley earley(text);
  const auto one = RandomSentences(g, 0, 50, 12, 7);
  ASSERT_EQ(one.size(), 50u);
  for (const auto& sentence : one) {
    EXPECT_LE(sentence.size(), 12u);
    EXPECT_TRUE(earley.Accepts(Testing::Names(g, sentence)));
  }
  EXPECT_EQ(RandomSentences(g, 0, 50, 12, 7), one);  // the same seed, the same sentences
  EXPECT_NE(RandomSentences(g, 0, 50, 12, 8), one);
  EXPECT_TRUE(RandomSentences(g, 3, 5, 12, 7).empty());  // X derives nothing
  // Choices that add no token end all the same.
  const Grammar loop = Testing::Build("S := S | A | a\r\nA := S | #");
  EXPECT_EQ(RandomSentences(loop, 0, 20, 3, 1).size(), 20u);
}

// The limit is a length a sentence may have: some of them reach it, none passes it.
TEST(Sentences, RandomSentencesReachTheirLimit) {
  const struct {
    std::string grammar;
    size_t maxTokens;
    std::set<std::string> sentences;  // the different sentences among twenty
  } cases[] = {
      {"S := ( S ) S | #", 2, {"", "( )"}},
      {"E := id | ( E )", 3, {"id", "( id )"}},
      {"E := id | ( E )", 1, {"id"}},
  };
  for (const auto& c : cases) {
    const Grammar g = Testing::Build(c.grammar);
    std::set<std::string> seen;
    for (const auto& sentence : RandomSentences(g, 0, 20, c.maxTokens, 1)) {
      seen.insert(JoinSymbols(g, sentence));
    }
    EXPECT_EQ(seen, c.sentences) << c.grammar << " at most " << c.maxTokens;
  }
}

}  // namespace
}  // namespace Orvane
