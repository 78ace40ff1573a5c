// Runs orvane-cli why as a user would: proofs, reasons, its JSON, exit statuses and errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/CliRun.h"
#include "tests/Support.h"

namespace Orvane::Cli {
namespace {

// Each alternative counts as a rule of its own, in written order: 0 is S := A B x, 1 is A := #, 2
// is A := a, 3 is B := # and 4 is B := b. The JSON test below depends on these numbers. A and B
// can both vanish, so x reaches FIRST(S) only through a proof of several steps.
const std::string kChain = "S := A B x\nA := # | a\nB := # | b\n";

// The exit status carries the answer: 0 when the fact holds and 1 when it does not. A column that
// is not in the grammar, such as y, is also answered with 1 on standard output, while an unknown
// nonterminal is an error with status 2 in WhyRejectsBadQuestionsInOneLine.
TEST_F(CliTest, WhyPrintsTheProofOrWhyNotWithItsStatus) {
  const std::string sample = Write("sample.txt", kSampleGrammar);
  const std::string chain = Write("chain.txt", kChain);
  struct Case {
    Strings Args;
    int Status;
    std::string Out;
  };
  // The outputs are compared whole, so the line break before each closing quote of a raw string is
  // part of what is expected. In the second proof, steps 1 and 2 show that A and B vanish, and
  // step 3 names them as "by 1, 2" to reach the x behind them.
  const Case cases[] = {
      {{"why", sample, "follow", "E", ")"}, 0, R"(1. ) ∈ FOLLOW(E) — F := ( E ), E is followed by )
)"},
      {{"why", chain, "first", "S", "x"}, 0, R"(1. A can vanish — A := #, the right side is empty
2. B can vanish — B := #, the right side is empty
3. x ∈ FIRST(S) — S := A B x, the right side begins with x once A B vanish (by 1, 2)
)"},
      {{"why", chain, "cell", "B", "x"}, 0, R"(1. x ∈ FOLLOW(B) — S := A B x, B is followed by x
2. M[B,x] = B := # — B := #, the right side is empty and x ∈ FOLLOW(B) (by 1)
)"},
      {{"why", "--lang", "ja", chain, "nullable", "S"},
       1,
       R"(S は空列を導出できません。どの選択肢も空列を導出できません。
  S := A B x: 終端記号 x を含むため、右辺は空列を導出できません
)"},
      {{"why", chain, "follow", "S", "x"},
       1,
       R"(x ∉ FOLLOW(S): nothing that can follow S begins with x.
  S stands on no right side.
)"},
      {{"why", chain, "cell", "S", "y"}, 1, "y is not a terminal of the grammar.\n"},
      {{"why", chain, "follow", "A", "$"},
       1,
       R"($ ∉ FOLLOW(A): nothing that can follow A begins with $.
  A is not the start symbol, so $ does not follow it from there.
  S := A B x: A is followed by b x
)"},
  };
  for (const Case& c : cases) {
    const Outcome run = Cli(c.Args);
    // The third argument labels a failure: it is the kind of fact, or "ja" in the case that sets
    // the language first.
    EXPECT_EQ(run.Status, c.Status) << c.Args[2];
    // A fact that does not hold is still an answer, so its reasons go to standard output and the
    // error stream stays empty with status 1 too.
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, c.Out);
  }
}

TEST_F(CliTest, WhyJsonGivesTheStepsByRuleIndexOrNullAndWhy) {
  const std::string chain = Write("chain.txt", kChain);
  // This list comes back whole in the reply, and the "rule" numbers in the proof index into it
  // from 0.
  const std::string rules = R"("rules": ["S := A B x", "A := #", "A := a", "B := #", "B := b"], )";
  const Outcome holds = Cli({"why", "--json", chain, "cell", "A", "$"});
  EXPECT_EQ(holds.Status, 1);  // $ follows S only
  // b comes after A because B can begin with b. Step 0 proves b ∈ FIRST(B) by rule 4, and step 1
  // applies rule 0 with "uses": [0]. The JSON counts steps from 0, while the text in the same
  // reply counts from 1 and says "by 1".
  const Outcome proof = Cli({"why", "--json", chain, "follow", "A", "b"});
  EXPECT_EQ(proof.Status, 0);
  EXPECT_EQ(proof.Out,
            R"({"fact": {"kind": "follow", "nonterminal": "A", "symbol": "b"}, "holds": true, )" +
                rules +
                R"("proof": [{"fact": {"kind": "first", "nonterminal": "B", "symbol": "b"}, )"
                R"("rule": 4, "position": 0, "uses": []}, )"
                R"({"fact": {"kind": "follow", "nonterminal": "A", "symbol": "b"}, )"
                R"("rule": 0, "position": 0, "uses": [0]}], )"
                R"("text": "1. b ∈ FIRST(B) — B := b, the right side begins with b\n)"
                R"(2. b ∈ FOLLOW(A) — S := A B x, A is followed by B (by 1)\n"})"
                "\n");
  // $ follows the start symbol without any rule being applied, so "rule" is null here while
  // "position" is still written as 0.
  const std::string start = Write("start.txt", "S := a\n");
  EXPECT_EQ(Cli({"why", "--json", start, "follow", "S", "$"}).Out,
            R"({"fact": {"kind": "follow", "nonterminal": "S", "symbol": "$"}, "holds": true, )"
            R"("rules": ["S := a"], "proof": [{"fact": {"kind": "follow", "nonterminal": "S", )"
            R"("symbol": "$"}, "rule": null, "position": 0, "uses": []}], )"
            R"("text": "1. $ ∈ FOLLOW(S) — S is the start symbol\n"})"
            "\n");
  // Nullable asks about no symbol, so "symbol" is null. When the fact fails, "proof" is null and
  // the explanation stands under "why" instead of "text".
  EXPECT_EQ(
      Cli({"why", "--json", start, "nullable", "S"}).Out,
      R"({"fact": {"kind": "nullable", "nonterminal": "S", "symbol": null}, )"
      R"("holds": false, "rules": ["S := a"], "proof": null, )"
      R"("why": "S cannot vanish: no alternative of it can.\n  S := a: it holds the terminal a, which is never empty\n"})"
      "\n");
}

// A question that cannot be asked gives status 2, nothing on standard output and a single line on
// the error stream.
TEST_F(CliTest, WhyRejectsBadQuestionsInOneLine) {
  const std::string chain = Write("chain.txt", kChain);
  const std::string empty = Write("empty.txt", "no rules here\n");
  // Questions with the wrong shape end in this usage text. Questions of the right shape about a
  // name the grammar lacks do not, since there the fault is in the name.
  const std::string usage =
      "; usage: orvane-cli why [--json] GRAMMAR nullable A | first A x | follow A x | cell A x\n";
  // An empty Err means the message is not compared. The unknown option --xml uses this, so for it
  // just the status and the empty output are checked.
  struct Case {
    Strings Args;
    std::string Err;
  };
  const Case cases[] = {
      {{"why", chain, "first", "X", "a"},
       "orvane-cli: " + chain + ": X is not a nonterminal of the grammar\n"},
      {{"why", chain, "first", "x", "a"},
       "orvane-cli: " + chain + ": x is not a nonterminal of the grammar\n"},
      {{"why", chain, "follow", "S", "A"},
       "orvane-cli: " + chain +
           ": A is a nonterminal; FIRST, FOLLOW and the columns hold terminals and $\n"},
      {{"why", chain, "first", "S", "#"},
       "orvane-cli: # stands for the empty string, never a member or a column: ask why " + chain +
           " nullable S\n"},
      {{"why", empty, "nullable", "S"}, "orvane-cli: " + empty + ": 文法に規則がありません\n"},
      {{"why", chain, "last", "S"},
       "orvane-cli: why: unknown kind of fact last (nullable, first, follow or cell)" + usage},
      // A line break or a control in an argument is spelt, and the message stays one line.
      {{"why", chain, "la\nst\x1b", "S"},
       "orvane-cli: why: unknown kind of fact la\\nst\\x1b (nullable, first, follow or cell)" +
           usage},
      {{"why", chain, "first", "S"},
       "orvane-cli: why: first takes a nonterminal and a terminal" + usage},
      {{"why", chain, "nullable", "S", "x"},
       "orvane-cli: why: nullable takes a nonterminal only" + usage},
      {{"why", chain},
       "orvane-cli: why: a grammar, a kind of fact and a nonterminal are needed" + usage},
      {{"why", "--xml", chain, "nullable", "S"}, ""},
  };
  for (const Case& c : cases) {
    const Outcome run = Cli(c.Args);
    EXPECT_EQ(run.Status, 2) << c.Args.back();
    EXPECT_EQ(run.Out, "");
    if (!c.Err.empty()) {
      EXPECT_EQ(run.Err, c.Err);
    }
  }
}

// S needs A and A needs B, so FIRST climbs one line of the grammar in each pass: B gets b and # in
// pass 1, A in pass 2 and S in pass 3. Pass 4 adds nothing, which ends the loop, and it is shown
// as well.
TEST_F(CliTest, SetsPassesShowsWhatEachPassAdds) {
  const std::string chain = Write("chain.txt", "S := A x\nA := B\nB := b | #\n");
  const Outcome text = Cli({"sets", "--passes", chain});
  EXPECT_EQ(text.Status, 0);
  // FOLLOW moves faster: S := A x gives x to A, and A := B hands it on to B within the same pass,
  // because a set that has just grown is read again in that pass. The "start" column holds the $
  // placed before the first pass.
  EXPECT_EQ(text.Out, R"(FIRST, what each pass adds:
nonterminal  pass 1  pass 2  pass 3  pass 4
S            -       -       b x     -
A            -       b #     -       -
B            b #     -       -       -

FOLLOW, what each pass adds:
nonterminal  start  pass 1  pass 2
S            $      -       -
A            -      x       -
B            -      x       -
)");
  // The same passes as data: the "start" column of FOLLOW becomes pass 0, and the closing pass has
  // an empty "added" list. Nonterminals that gain nothing in a pass are left out instead of
  // getting a dash.
  const Outcome json = Cli({"sets", "--json", "--passes", chain});
  EXPECT_EQ(json.Status, 0);
  EXPECT_EQ(json.Out,
            R"({"first": [{"pass": 1, "added": [{"nonterminal": "B", "symbols": ["b", "#"]}]}, )"
            R"({"pass": 2, "added": [{"nonterminal": "A", "symbols": ["b", "#"]}]}, )"
            R"({"pass": 3, "added": [{"nonterminal": "S", "symbols": ["b", "x"]}]}, )"
            R"({"pass": 4, "added": []}], )"
            R"("follow": [{"pass": 0, "added": [{"nonterminal": "S", "symbols": ["$"]}]}, )"
            R"({"pass": 1, "added": [{"nonterminal": "A", "symbols": ["x"]}, )"
            R"({"nonterminal": "B", "symbols": ["x"]}]}, {"pass": 2, "added": []}]})"
            "\n");
  // A grammar without rules is no failure here: the status is 0 and the remark goes to the error
  // stream, whereas "why" refuses the same situation with status 2.
  const Outcome none = Cli({"sets", "--passes", Write("none.txt", "nothing\n")});
  EXPECT_EQ(none.Status, 0);
  EXPECT_EQ(none.Out, "");
  EXPECT_EQ(none.Err, "文法に規則がありません\n");
}

}  // namespace
}  // namespace Orvane::Cli
