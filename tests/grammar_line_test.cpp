#include <gtest/gtest.h>

#include <set>

#include "analysis/Check.h"
#include "grammar/GrammarLine.h"
#include "tests/Support.h"
#include "views/ConflictText.h"
#include "views/GrammarMarks.h"

namespace Orvane {
namespace {

// What the one reader makes of a line, for each of its readers: the rules ReadRules reads, the
// marks an editor colours (N nonterminal, T terminal, A ":=", B "|", H "#", I not read), and the
// slips the check names on it.
std::string Readings(const std::string& line) {
  std::string out = "rules:";
  Grammar g;
  ReadRules({line}, g);
  for (const Rule& rule : g.Rules) out += " [" + RuleText(g, rule) + "]";
  out += "\nmarks:";
  for (const Mark& mark : MarkLine(line)) {
    out += std::string(" ") + "NTABHI"[static_cast<int>(mark.Kind)] + "[" +
           std::string(mark.At.Of(line)) + "]";
  }
  out += "\nslips:";
  // The findings of reading a line, apart from those of the grammar it makes.
  static const std::set<std::string> kSlips = {"ignored-line", "arrow",           "second-assign",
                                               "epsilon-word", "quoted-terminal", "invisible",
                                               "bidi"};
  const CheckReport report = CheckGrammar({line});
  for (const Finding& finding : report.Findings) {
    if (kSlips.count(KindName(finding.Kind))) out += "\n  " + FindingText(report, finding);
  }
  return out;
}

TEST(GrammarLine, OneReaderForRulesMarksAndSlips) {
  const struct {
    std::string line;
    std::string readings;
  } cases[] = {
      {"A := x  y   ", R"(rules: [A := x y]
marks: N[A ] A[:=] T[x] T[y]
slips:)"},
      {"  A   :=x|y", R"(rules: [A := x] [A := y]
marks: N[  A   ] A[:=] T[x] B[|] T[y]
slips:)"},
      // An empty alternative between bars and after the last one.
      {"S := a ||b |", R"(rules: [S := a] [S :=] [S := b] [S :=]
marks: N[S ] A[:=] T[a] B[|] B[|] T[b] B[|]
slips:)"},
      {"A :=", R"(rules: [A :=]
marks: N[A ] A[:=]
slips:)"},
      {"A := x := y | z", R"(rules: [A := x]
marks: N[A ] A[:=] T[x] I[:= y | z]
slips:
  a second ":=" hides the rest of the line, ":= y | z": was a line break lost?)"},
      // Left sides are nonterminals whatever they start with, spaces inside included.
      {"a := B | b", R"(rules: [a := B] [a := b]
marks: N[a ] A[:=] N[B] B[|] T[b]
slips:)"},
      {"A B := x", R"(rules: [A B := x]
marks: N[A B ] A[:=] T[x]
slips:)"},
      {"S := # | # a | $", R"(rules: [S := #] [S := # a] [S := $]
marks: N[S ] A[:=] H[#] B[|] H[#] T[a] B[|] T[$]
slips:)"},
      // Only the space separates: a TAB and an ideographic space are part of a symbol.
      {"S := x\ty\u3000z", R"(rules: [S := x	y　z]
marks: N[S ] A[:=] T[x	y　z]
slips:
  "x\ty　z" holds a TAB: symbols are separated by spaces only)"},
      {"E := ε | 'x' | Ä", R"(rules: [E := ε] [E := 'x'] [E := Ä]
marks: N[E ] A[:=] T[ε] B[|] T['x'] B[|] T[Ä]
slips:
  write # for the empty right side: ε is read as a terminal
  the quotes are part of the terminal 'x': write x unless the program writes 'x')"},
      {"S ::= a", R"(rules: [S : := a]
marks: N[S :] A[:=] T[a]
slips:
  write ":=" in place of "::=": the left side now reads "S :")"},
      // Lines that give no rule.
      {"   := x | y", R"(rules:
marks: I[   := x | y]
slips:
  ignored: nothing stands before ":=")"},
      {"S x y", R"(rules:
marks: I[S x y]
slips:
  ignored: it has no ":=")"},
      {"S -> a", R"(rules:
marks: I[S -> a]
slips:
  write ":=" in place of "->": this line is ignored)"},
      {"   ", R"(rules:
marks:
slips:)"},
      {"", R"(rules:
marks:
slips:)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Readings(c.line), c.readings) << c.line;
  }
}

TEST(GrammarLine, EachRuleKnowsItsLine) {
  Grammar g;
  ReadRules({"", "A := x | y", "junk", "  := z", "B := z", "A := w"}, g);
  std::vector<int> lines;
  for (const Rule& rule : g.Rules) lines.push_back(rule.Line);
  EXPECT_EQ(lines, (std::vector<int>{2, 2, 5, 6}));
  AddRule(g, "C", "c");
  EXPECT_EQ(g.Rules.back().Line, 0);
}

}  // namespace
}  // namespace Orvane
