#include <gtest/gtest.h>

#include "analysis/Check.h"
#include "parse/Rejection.h"
#include "tests/Support.h"
#include "views/ConflictText.h"
#include "views/Trace.h"

namespace Orvane {
namespace {

using Symbols = std::vector<std::string>;

CheckReport Check(std::string_view text) { return CheckGrammar(SplitText(text, "\r\n")); }

// Kind and line of every finding, e.g. "conflict@1".
Symbols Summary(const CheckReport& report) {
  Symbols out;
  // The bracketed part becomes a std::string first, so the outer + does not need KindName to
  // return one.
  for (const Finding& f : report.Findings)
    out.push_back(KindName(f.Kind) + ("@" + std::to_string(f.Line)));
  return out;
}

// Both checks are needed: a grammar with an unreachable or undefined symbol still counts as LL(1),
// so only the empty list of findings shows that nothing at all is reported.
TEST(CheckGrammar, SampleGrammarIsClean) {
  const CheckReport report = Check(kSampleGrammar);
  EXPECT_TRUE(report.IsLL1());
  EXPECT_TRUE(report.Findings.empty());
}

// The verdict and the findings are stated separately because most kinds of finding do not change
// the verdict. In these cases it is false just where a conflict is listed or there are no rules.
struct CheckCase {
  std::string text;
  bool ll1;
  // Listed in the report's order, which is not the order of the lines: "unreachable@2" comes
  // before "terminal-lhs@1".
  Symbols findings;
};

TEST(CheckGrammar, FindsWhatAStudentShouldFix) {
  const std::vector<CheckCase> cases = {
      {"S := a | a b", false, {"conflict@1"}},
      {"S := a\r\nS b\r\n\r\n   := c", true, {"ignored-line@2", "ignored-line@4"}},
      {"S := A b", true, {"undefined@1", "unproductive@1"}},
      {"S := a\r\nX := b", true, {"unreachable@2"}},
      // C is named once, as undefined where it is used; only B, which uses it, cannot be reached.
      {"S := a\r\nB := C", true, {"undefined@2", "unreachable@2", "unproductive@2"}},
      // C's one alternative needs D, which never finishes: C derives nothing though S does.
      {"S := C | c\r\nA := a | b\r\nC := A D\r\nD := D d",
       true,
       {"unproductive@3", "unproductive@4", "left-recursion@4"}},
      {"S := a S", true, {"unproductive@1"}},
      {"E := E + T | T\r\nT := id", false, {"conflict@1", "left-recursion@1"}},
      // The recursion is named at the rule that makes it, not at the first line of its left side.
      {"S := x\r\nS := S y", false, {"conflict@2", "left-recursion@2"}},
      {"A := B a | c\r\nB := A b | #", false, {"conflict@1", "conflict@2", "left-recursion@1"}},
      {"S := a |", true, {"empty-alternative@1"}},
      {"S := a # | b", true, {"hash-not-alone@1"}},
      {"S := a $", true, {"dollar-terminal@1"}},
      {"s := a\r\nS := s", true, {"unreachable@2", "terminal-lhs@1"}},
      {"", false, {"no-rules@0"}},
  };
  // EXPECT lets the remaining cases run after a mismatch, and the streamed grammar text tells
  // which case failed.
  for (const auto& c : cases) {
    const CheckReport report = Check(c.text);
    EXPECT_EQ(report.IsLL1(), c.ll1) << c.text;
    EXPECT_EQ(Summary(report), c.findings) << c.text;
  }
}

// Slips of other notations, each named on its line with what to write instead.
TEST(CheckGrammar, NamesSlipsOfNotation) {
  const struct {
    std::string text;
    Symbols findings;
    std::string first;  // the text of the first slip
  } cases[] = {
      {"E -> T\r\nT := id", {"arrow@1"}, "write \":=\" in place of \"->\": this line is ignored"},
      {"E → T\r\nT := id", {"arrow@1"}, "write \":=\" in place of \"→\": this line is ignored"},
      {"E = T", {"arrow@1", "no-rules@0"}, "write \":=\" in place of \"=\": this line is ignored"},
      {"E ::= id",
       {"arrow@1"},
       "write \":=\" in place of \"::=\": the left side now reads \"E :\""},
      {"S := a S := b",
       {"unproductive@1", "second-assign@1"},
       "a second \":=\" hides the rest of the line, \":= b\": was a line break lost?"},
      {"S := a | ε",
       {"epsilon-word@1"},
       "write # for the empty right side: ε is read as a terminal"},
      {"S := a | eps | ''",
       {"epsilon-word@1", "epsilon-word@1"},
       "write # for the empty right side: eps is read as a terminal"},
      {"S := '+' \"id\"",
       {"quoted-terminal@1", "quoted-terminal@1"},
       "the quotes are part of the terminal '+': write + unless the program writes '+'"},
      {"S := a\tb", {"invisible@1"}, "\"a\\tb\" holds a TAB: symbols are separated by spaces only"},
      {"S := a\u3000b",
       {"invisible@1"},
       "\"a\u3000b\" holds an ideographic space (U+3000): symbols are separated by spaces only"},
      {"S := a\u200Bb",
       {"invisible@1"},
       "\"a\\u200bb\" holds a zero-width space (U+200B): symbols are separated by spaces only"},
      {"S := a\u200Db",
       {"invisible@1"},
       "\"a\\u200db\" holds a character that shows nothing: symbols are separated by spaces only"},
      // Shown raw, "\u202Eevil" displays as "live".
      {"S := \u202Eevil",
       {"bidi@1"},
       "\"\\u202eevil\" holds a bidirectional control (U+202E): it is shown in another order "
       "than it is read"},
      {"S\u2067 := a | b\u200F",
       {"bidi@1", "bidi@1"},
       "\"S\\u2067\" holds a bidirectional control (U+2067): it is shown in another order than "
       "it is read"},
      // Each end of the two ranges of controls, not taken for characters that show nothing.
      {"S := a\u2069",
       {"bidi@1"},
       "\"a\\u2069\" holds a bidirectional control (U+2069): it is shown in another order than "
       "it is read"},
      {"S := \u2066a",
       {"bidi@1"},
       "\"\\u2066a\" holds a bidirectional control (U+2066): it is shown in another order than "
       "it is read"},
      {"S := \u202Aa",
       {"bidi@1"},
       "\"\\u202aa\" holds a bidirectional control (U+202A): it is shown in another order than "
       "it is read"},
      {"S := a\u061C",
       {"bidi@1"},
       "\"a\\u061c\" holds a bidirectional control (U+061C): it is shown in another order than "
       "it is read"},
      {"S := a\u206Ab",
       {"invisible@1"},
       "\"a\\u206ab\" holds a character that shows nothing: symbols are separated by spaces only"},
      // Marks typed with a Japanese input method on: read as symbols, or the line ignored.
      {"E \uFF1A\uFF1D T\r\nT := id",
       {"full-width@1"},
       "\"\uFF1A\uFF1D\" is written in full-width characters: write \":=\""},
      {"E \uFF1A= T\r\nT := id",
       {"full-width@1"},
       "\"\uFF1A=\" is written in full-width characters: write \":=\""},
      {"S := a \uFF5C \uFF03",
       {"full-width@1", "full-width@1"},
       "\"\uFF5C\" is written in full-width characters: write \"|\""},
      {"S := T\r\nT := id | \uFF03",
       {"full-width@2"},
       "\"\uFF03\" is written in full-width characters: write \"#\""},
      {"S \uFF0D\uFF1E a",
       {"full-width@1", "no-rules@0"},
       "\"\uFF0D\uFF1E\" is written in full-width characters: write \"->\""},
      {"S := x | x",
       {"conflict@1", "duplicate-alternative@1"},
       "S := x is written twice: the second adds nothing, and its cells conflict"},
      {"S := # | #",
       {"conflict@1", "duplicate-alternative@1"},
       "S := # is written twice: the second adds nothing, and its cells conflict"},
  };
  for (const auto& c : cases) {
    const CheckReport report = Check(c.text);
    EXPECT_EQ(Summary(report), c.findings) << c.text;
    const auto slip =
        std::find_if(report.Findings.begin(), report.Findings.end(), [](const Finding& f) {
          return f.Kind != FindingKind::Conflict && f.Kind != FindingKind::NoRules &&
                 f.Kind != FindingKind::Unproductive && f.Kind != FindingKind::TerminalLhs;
        });
    ASSERT_NE(slip, report.Findings.end()) << c.text;
    EXPECT_EQ(FindingText(report, *slip), c.first) << c.text;
  }
}

TEST(CheckGrammar, LeftRecursionNamesItsCycle) {
  const CheckReport direct = Check("E := E + T | T\r\nT := id");
  ASSERT_EQ(direct.Findings.size(), 2u);
  EXPECT_EQ(FindingText(direct, direct.Findings[1]),
            "direct left recursion: E ⇒ E + T; rewrite it with right recursion");
  // Each grammar's left recursion, or cycle, as the check names it: the kind and the whole text.
  const struct {
    const char* text;
    const char* kind;
    const char* says;
  } cases[] = {
      {"S := A\r\nA := C a | a\r\nC := S c", "left-recursion",
       "indirect left recursion: S ⇒ A ⇒ C a ⇒ S c a; rewrite it with right recursion"},
      // B vanishes, so A := B C A reaches A through C as well as through B: hidden.
      {"S := A\r\nA := B C | a\r\nB := # | b\r\nC := S c", "left-recursion",
       "hidden left recursion: S ⇒ A ⇒ B C ⇒ C ⇒ S c, since B can vanish in front of it; put "
       "the alternatives of B in its place, then rewrite the left recursion with right recursion"},
      {"S := A S b | c\r\nA := a | #", "left-recursion",
       "hidden left recursion: S ⇒ A S b ⇒ S b, since A can vanish in front of it; put the "
       "alternatives of A in its place, then rewrite the left recursion with right recursion"},
      // A rule that begins with the row outright names the recursion direct, however many
      // vanishing members another rule puts in front of it.
      {"S := A S b | S c | d\r\nA := a | #", "left-recursion",
       "direct left recursion: S ⇒ S c; rewrite it with right recursion"},
      {"X := X | a", "cycle",
       "cycle: X ⇒ X; X := X adds nothing to the language but endlessly many derivations (parse "
       "trees) to every sentence derived through X, and the grammar is ambiguous: drop it"},
      {"A := B | a\r\nB := A | b", "cycle",
       "cycle: A ⇒ B ⇒ A; these nonterminals derive one another by single rules, so a sentence "
       "derived through them has endlessly many derivations (parse trees), and the grammar is "
       "ambiguous: they derive the same strings, so make them one nonterminal and drop the rules "
       "that lead from one to another"},
      // Derived by no sentence, the cycle makes nothing ambiguous.
      {"S := A\r\nA := B\r\nB := S", "cycle",
       "cycle: S ⇒ A ⇒ B ⇒ S; these nonterminals derive one another by single rules, so a "
       "sentence derived through them has endlessly many derivations (parse trees): they derive "
       "the same strings, so make them one nonterminal and drop the rules that lead from one to "
       "another"},
      // One nonterminal, and the cycle goes through the vanishing B: B := # is one step.
      {"S := B S | x\r\nB := b | #", "cycle",
       "cycle: S ⇒ B S ⇒ S, since B can vanish; a sentence derived through S has endlessly many "
       "derivations (parse trees), and the grammar is ambiguous: take the empty string out of B "
       "(write each right side that uses it both with and without it), then drop the rules that "
       "lead back to S alone"},
      // B vanishes only through C: several steps.
      {"S := B S | x\r\nB := C\r\nC := c | #", "cycle",
       "cycle: S ⇒ B S ⇒⁺ S, since B can vanish; a sentence derived through S has endlessly many "
       "derivations (parse trees), and the grammar is ambiguous: take the empty string out of B "
       "(write each right side that uses it both with and without it), then drop the rules that "
       "lead back to S alone"},
      // Members that vanish on both sides still leave A deriving B alone.
      {"A := C B C | a\r\nB := A | b\r\nC := # | c", "cycle",
       "cycle: A ⇒ C B C ⇒⁺ B ⇒ A, since C can vanish; a sentence derived through A has endlessly "
       "many derivations (parse trees), and the grammar is ambiguous: take the empty string out of "
       "C (write each right side that uses it both with and without it), then drop the rules that "
       "lead back to A alone"},
  };
  for (const auto& c : cases) {
    const CheckReport report = Check(c.text);
    std::vector<std::string> said;
    for (const Finding& f : report.Findings) {
      if (f.Kind == FindingKind::LeftRecursion || f.Kind == FindingKind::Cycle) {
        said.push_back(std::string(KindName(f.Kind)) + ": " + FindingText(report, f));
      }
    }
    EXPECT_EQ(said, std::vector<std::string>{std::string(c.kind) + ": " + c.says}) << c.text;
  }
}

// The same derivations in Japanese: one step "⇒", several "⇒⁺", the vanishing member named.
TEST(CheckGrammar, CyclesAndLeftRecursionInJapanese) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"E := E + T | T\r\nT := id",
       "直接左再帰: E ⇒ E + T。左再帰を除去してください（例: A := A α | β は A := β R、R := α "
       "R | #）。"},
      {"S := B S | x\r\nB := b | #",
       "循環: S ⇒ B S ⇒ S（B が空列を導出できるため）。S を通る文には導出（構文木）が無数にあり"
       "ます。文法はあいまいです。B から空列を除き（B を使う右辺を、B があるものとないものの両方で"
       "書きます）、S だけに戻る規則を削除してください。"},
      {"S := A\r\nA := B\r\nB := S",
       "循環: S ⇒ A ⇒ B ⇒ S。これらの非終端記号は単一規則で互いを導出し合うため、そこを通る文には"
       "導出（構文木）が無数にあります。同じ終端記号列を導出するので、1 "
       "つの非終端記号にまとめ、互い"
       "を導出し合う規則を削除してください。"},
  };
  for (const auto& c : cases) {
    const CheckReport report = Check(c.text);
    std::vector<std::string> said;
    for (const Finding& f : report.Findings) {
      if (f.Kind == FindingKind::LeftRecursion || f.Kind == FindingKind::Cycle) {
        said.push_back(FindingText(report, f, Lang::Ja));
      }
    }
    EXPECT_EQ(said, std::vector<std::string>{c.says}) << c.text;
  }
}

TEST(Conflicts, ExplainsEveryLosingClaim) {
  const CheckReport report = Check("S := A a\r\nA := B\r\nB := a | #");
  ASSERT_EQ(report.Conflicts.size(), 2u);
  EXPECT_EQ(
      ExplainConflict(report.Analysed, report.Conflicts[0]),
      (Symbols{"M[A,a]: A := B keeps the cell, since a is in FIRST(B)",
               "  e.g. \"a\": A := B must be used at \"a\"",
               "  A := B enters it again, since the right side can vanish and a is in FOLLOW(A): "
               "still one rule, by FIRST and by FOLLOW, so no conflict by the textbook's "
               "definition; the conflict that causes it is M[B,a]",
               "    e.g. \"a\": A := B must be used at \"a\""}));
  EXPECT_EQ(
      FindingText(report, report.Findings[0], Lang::Ja),
      "M[A,a] には 2 つの規則が入り、A := B を採用します。A := B はもう一度入ります。"
      "FIRST と FOLLOW の両方から入っても規則は 1 つなので、教科書の定義では衝突ではありません"
      "。原因は M[B,a] の衝突です。");
  // Through a chain of single rules the cause is the cell where two rules meet.
  const CheckReport chain = Check("S := A a\r\nA := C\r\nC := B\r\nB := a | #");
  ASSERT_EQ(chain.Conflicts.size(), 3u);
  EXPECT_EQ(FindingText(chain, chain.Findings[0]),
            "M[A,a] is claimed twice: A := C keeps it; A := C enters it again: still one rule, by "
            "FIRST and by FOLLOW, so no conflict by the textbook's definition; the conflict that "
            "causes it is M[B,a]");
  EXPECT_EQ(ExplainConflict(report.Analysed, report.Conflicts[1]),
            (Symbols{"M[B,a]: B := a keeps the cell, since a is in FIRST(a)",
                     "  e.g. \"a a\": B := a must be used at the 1st \"a\"",
                     "  B := # loses it, since the right side is empty and a is in FOLLOW(B): "
                     "FIRST/FOLLOW conflict",
                     "    e.g. \"a\": B := # must be used at \"a\""}));
}

// The kind depends on how each claim reaches the cell. In "S := # | A" with A := #, both right
// sides are empty or can vanish, so both claim M[S,$] through FOLLOW(S). Two equal rules are named
// a duplicate even when they stand on separate lines.
TEST(Conflicts, KindsOfClaims) {
  const struct {
    std::string text;
    std::string kind;
  } cases[] = {
      {"S := a | a b", "FIRST/FIRST"},
      {"S := A a\r\nA := a | #", "FIRST/FOLLOW"},
      {"S := # | A\r\nA := #", "FOLLOW/FOLLOW"},
      {"S := x\r\nS := x", "duplicate alternative"},

  };
  for (const auto& c : cases) {
    const CheckReport report = Check(c.text);
    // Stops before back() is called on an empty list, which would be undefined behaviour.
    ASSERT_FALSE(report.Conflicts.empty()) << c.text;
    const CellConflict& conflict = report.Conflicts.back();
    // Compares the first two claims of the last conflict; Claims[0] is the one that keeps the
    // cell.
    EXPECT_EQ(KindName(KindOf(report.Analysed, conflict.Claims[0], conflict.Claims[1])), c.kind)
        << c.text;
  }
}

}  // namespace
}  // namespace Orvane

namespace Orvane {
namespace {

TEST(WordHint, TerminalsWrittenTogether) {
  const Grammar g = Testing::Build("E := T E'\r\nE' := + T E' | #\r\nT := id | ( E ) | i");
  const std::pair<std::string, std::string> cases[] = {
      {"id+id",
       "\"id+id\" is not a terminal but \"id + id\" written together: separate them with spaces"},
      {"(id)",
       "\"(id)\" is not a terminal but \"( id )\" written together: separate them with spaces"},
      // The fewest pieces: "id" rather than "i d".
      {"idi", "\"idi\" is not a terminal but \"id i\" written together: separate them with spaces"},
      {"id", ""},   // a terminal
      {"x+y", ""},  // not made of terminals
      {"E", ""},    // a nonterminal's name
      {"#", ""},    // never a token of its own
      {"", ""},
      {"id)", "\"id)\" is not a terminal but \"id )\" written together: separate them with spaces"},
  };
  // The fact (the terminals) and its words, as the views write them.
  const auto hintOf = [](const Grammar& grammar, std::string_view word) {
    Rejection stopped;
    stopped.Together = TerminalsWrittenTogether(grammar, word).value_or(std::vector<SymbolId>());
    return HintText(grammar, stopped, Lang::En);
  };
  for (const auto& [word, hint] : cases) {
    EXPECT_EQ(TerminalsWrittenTogether(g, word).has_value(), !hint.empty()) << word;
    EXPECT_EQ(hintOf(g, word), hint) << word;
  }
  // "#" written inside a right side has a column, but is still no token of a program.
  const Grammar hash = Testing::Build("S := a # b | a");
  EXPECT_EQ(hintOf(hash, "a#b"), "");
  EXPECT_EQ(hintOf(hash, "ab"),
            "\"ab\" is not a terminal but \"a b\" written together: separate them with spaces");
}

}  // namespace
}  // namespace Orvane
