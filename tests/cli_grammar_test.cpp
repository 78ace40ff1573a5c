// Runs orvane-cli sets, table and check on files as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/Check.h"
#include "tests/CliRun.h"
#include "tests/Support.h"
#include "text/Json.h"
#include "views/Sets.h"
#include "views/TableGrid.h"

namespace Orvane::Cli {
namespace {

// Files as an editor saves them: LF line breaks.
const std::string kConflicting = "S := A a\nA := B\nB := a | #\n";
// Both alternatives of E start with id in the end, so the left recursion also brings a conflict at
// M[E,id].
const std::string kLeftRecursive = "E := E + T | T\nT := id\n";
// The faults are spread over five lines whose numbers the expected report quotes, so moving a line
// changes that report.
const std::string kBroken = "S := a X | b\nS = c\n := d\nY := y Y\nS := a # | $ |\n";

TEST_F(CliTest, SetsAndTableShowWhatTheConvertPassComputes) {
  // The expected text comes from the view functions, not from literals: the test holds the command
  // to what they render, and a change of layout there does not break it.
  const Grammar sample = Orvane::Testing::SampleGrammar();
  const std::string sets = RenderSets(sample);
  const std::string table = RenderTableGrid(sample) + "\nNo conflicts.\n";
  // CR LF, LF and LF after a byte-order mark read alike, from a file or standard input.
  const std::string files[] = {std::string(kSampleGrammar), WithLf(kSampleGrammar),
                               "\xEF\xBB\xBF" + WithLf(kSampleGrammar)};
  for (const std::string& text : files) {
    const std::string path = Write("g.txt", text);
    for (const auto& [command, expected] : {std::pair{"sets", sets}, std::pair{"table", table}}) {
      // Reads the same bytes by name and through "-", where the second argument names the file
      // that becomes standard input.
      for (const Outcome& run : {Cli({command, path}), Cli({command, "-"}, path)}) {
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out, expected) << command;
      }
    }
  }
}

TEST_F(CliTest, SetsJson) {
  // B can be empty and A := B passes that on, so both are nullable. FIRST(S) is still only a: when
  // A vanishes, the a after it comes first, and # does not carry over to S. That same a is
  // FOLLOW(A), and B inherits it as the end of A := B.
  EXPECT_EQ(Cli({"sets", "--json", Write("g.txt", kConflicting)}).Out,
            R"({"nonterminals": ["S", "A", "B"], "terminals": ["a", "#"], "nullable": ["A", "B"], )"
            R"("first": {"S": ["a"], "A": ["a", "#"], "B": ["a", "#"]}, )"
            R"("follow": {"S": ["$"], "A": ["a"], "B": ["a"]}})"
            "\n");
  const std::string sample = Cli({"sets", "--json", Write("g.txt", kSampleGrammar)}).Out;
  // The searched text runs on from one key into the next, so it fixes the order of the members as
  // well as which ones there are.
  EXPECT_NE(sample.find(R"("nullable": ["E'", "T'", "Slist'"], "first": {"S": ["if", "while", )"
                        R"("{", "(", "id", "const"], "E": ["(", "id", "const"], )"),
            std::string::npos)
      << sample;
  EXPECT_NE(sample.find(R"("follow": {"S": ["$", "else", ",", "}"], )"
                        R"j("E": ["$", "then", "do", ")", "else", ",", "}"], "Slist": ["}"], )j"),
            std::string::npos)
      << sample;
}

TEST_F(CliTest, TableOfAConflictingGrammar) {
  const std::string path = Write("g.txt", kConflicting);
  // A conflict is part of what table shows, so the status stays 0; check gives 1 for the same
  // grammar.
  const Outcome text = Cli({"table", path});
  EXPECT_EQ(text.Status, 0);
  EXPECT_EQ(text.Err, "");
  // With a as lookahead, B := a enters M[B,a] by FIRST, and B := # enters it because a is in
  // FOLLOW(B): two rules, a true conflict. M[A,a] gets A := B by both ways, which is one rule
  // claiming twice, yet it counts among the 2 conflicts listed.
  EXPECT_EQ(text.Out, R"(   a    $
S  A a
A  B
B  a
(no # column: # is never a lookahead, so its cells stay empty)

2 conflicts:
M[A,a]: A := B keeps the cell, since a is in FIRST(B)
  e.g. "a": A := B must be used at "a"
  A := B enters it again, since the right side can vanish and a is in FOLLOW(A): still one rule, by FIRST and by FOLLOW, so no conflict by the textbook's definition; the conflict that causes it is M[B,a]
    e.g. "a": A := B must be used at "a"
M[B,a]: B := a keeps the cell, since a is in FIRST(a)
  e.g. "a a": B := a must be used at the 1st "a"
  B := # loses it, since the right side is empty and a is in FOLLOW(B): FIRST/FOLLOW conflict
    e.g. "a": B := # must be used at "a"
)");
  // The JSON keeps the "#" column and lists every cell, the empty ones as null.
  const Outcome json = Cli({"table", "--json", path});
  EXPECT_EQ(json.Status, 0);
  // The numbers in a derivation index the rules array, and step is the place in the derivation
  // where the claiming rule is used. For B := #, [0, 1, 3] applies S := A a, A := B and B := #,
  // giving the sentence "a", and step 2 points at rule 3. The claim that keeps the cell has no
  // kind.
  EXPECT_EQ(
      json.Out,
      R"({"columns": ["a", "#", "$"], "rows": ["S", "A", "B"], )"
      R"("rules": ["S := A a", "A := B", "B := a", "B := #"], "cells": [)"
      R"(["S", "a", "S := A a"], ["S", "#", null], ["S", "$", null], )"
      R"(["A", "a", "A := B"], ["A", "#", null], ["A", "$", null], )"
      R"(["B", "a", "B := a"], ["B", "#", null], ["B", "$", null]], "conflicts": [)"
      R"({"cell": ["A", "a"], "kept": "A := B", "claims": [{"rule": "A := B", "index": 1, )"
      R"("via": "first", "witness": {"sentence": ["a"], "at": 0, "derivation": [0, 1, 3], )"
      R"("step": 1}}, {"rule": "A := B", "index": 1, "via": "follow", "kind": "same rule", )"
      R"("witness": {"sentence": ["a"], "at": 0, "derivation": [0, 1, 3], "step": 1}}]}, )"
      R"({"cell": ["B", "a"], "kept": "B := a", "claims": [{"rule": "B := a", "index": 2, )"
      R"("via": "first", "witness": {"sentence": ["a", "a"], "at": 0, "derivation": [0, 1, 2], )"
      R"("step": 2}}, {"rule": "B := #", "index": 3, "via": "follow", "kind": "FIRST/FOLLOW", )"
      R"("witness": {"sentence": ["a"], "at": 0, "derivation": [0, 1, 3], "step": 2}}]}]})"
      "\n");
}

TEST_F(CliTest, CheckSeveralFiles) {
  const std::string sample = Write("sample.txt", kSampleGrammar);
  const std::string left = Write("left.txt", kLeftRecursive);
  const std::string broken = Write("broken.txt", kBroken);
  // The reports come in the order of the arguments, and one file that fails is enough for status 1
  // although the first has no problems.
  const Outcome run = Cli({"check", sample, left, broken});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out, sample + R"(: LL(1), no problems
)" + left + R"(: not LL(1): 1 conflict, 1 error
  line 1: M[E,id]: E := E + T keeps the cell, since id is in FIRST(E + T)
            e.g. "id + id": E := E + T must be used at the 1st "id"
            E := T loses it, since id is in FIRST(T): FIRST/FIRST conflict
              e.g. "id": E := T must be used at "id"
  line 1: direct left recursion: E ⇒ E + T; rewrite it with right recursion
)" + broken + R"(: not LL(1): 1 conflict, 7 errors, 1 warning
  line 1: X is used but heads no line
  line 2: write ":=" in place of "=": this line is ignored
  line 3: ignored: nothing stands before ":="
  line 4: warning: Y cannot be reached from the start symbol S
  line 4: Y derives no string of terminals: every alternative uses a nonterminal that never finishes
  line 5: M[S,a]: S := a X keeps the cell, since a is in FIRST(a X)
            no example: X derives no string of terminals
            S := a # loses it, since a is in FIRST(a #): FIRST/FIRST conflict
              e.g. "a": S := a # must be used at "a"
  line 5: # must stand alone as the whole right side: S := a #
  line 5: $ is the end marker and cannot be a terminal: S := $
  line 5: S has an empty alternative; write # for the empty right side
)");
}

TEST_F(CliTest, CheckStatusSaysWhetherEveryFileIsLL1WithoutErrors) {
  const std::string sample = Write("sample.txt", kSampleGrammar);
  // The failing file stands last in one case and first in another, so neither a later good file
  // nor an earlier one may hide it. A file without rules counts as an error too.
  const std::pair<Strings, int> cases[] = {
      {{sample}, 0},
      {{sample, Write("warning.txt", "S := a\nX := b\n")}, 0},  // a warning is no error
      {{sample, Write("conflict.txt", kConflicting)}, 1},
      {{Write("error.txt", "S := a |\n"), sample}, 1},  // LL(1), but an empty alternative
      {{Write("empty.txt", "")}, 1},
  };
  for (const auto& [files, status] : cases) {
    Strings args{"check"};
    args.insert(args.end(), files.begin(), files.end());
    EXPECT_EQ(Cli(args).Status, status) << files.back();
  }
}

// The sample's rules as "rules" lists them.
std::string SampleRulesJson() {
  std::string out;
  JsonWriter json(out);
  // Builds the list from the grammar itself, so the expected JSON follows the sample when it
  // changes.
  const Grammar grammar = Testing::Build(kSampleGrammar);
  json.BeginArray();
  for (const Rule& rule : grammar.Rules) json.String(RuleText(grammar, rule));
  json.EndArray();
  return out;
}

TEST_F(CliTest, CheckJsonIsOneObjectALinePerFile) {
  const std::string sample = Write("sample.txt", kSampleGrammar);
  // Standard input is given first and appears in the output under the name "standard input" in
  // place of a path.
  const Outcome run = Cli({"check", "--json", "-", sample}, Write("left.txt", kLeftRecursive));
  EXPECT_EQ(run.Status, 1);
  // The derivation [0, 1, 2, 2] replaces the leftmost nonterminal at each step: E + T, T + T, id +
  // T, id + id. The conflict also appears among the findings with level error, yet the summary
  // counts it only as a conflict, hence "1 conflict, 1 error" for two findings.
  EXPECT_EQ(run.Out,
            R"({"file": "standard input", "ll1": false, )"
            R"("summary": "standard input: not LL(1): 1 conflict, 1 error", )"
            R"("rules": ["E := E + T", "E := T", "T := id"], )"
            R"("conflicts": [{"cell": ["E", "id"], "kept": "E := E + T", "claims": [)"
            R"({"rule": "E := E + T", "index": 0, "via": "first", "witness": {"sentence": )"
            R"(["id", "+", "id"], "at": 0, "derivation": [0, 1, 2, 2], "step": 0}}, )"
            R"({"rule": "E := T", "index": 1, "via": "first", "kind": "FIRST/FIRST", )"
            R"("witness": {"sentence": ["id"], "at": 0, "derivation": [1, 2], "step": 0}}]}], )"
            R"("findings": [{"level": "error", "kind": "conflict", )"
            R"("line": 1, "text": "M[E,id] is claimed twice: E := E + T keeps it; E := T loses )"
            R"j((FIRST/FIRST)"}, {"level": "error", "kind": "left-recursion", "line": 1, )j"
            R"("text": "direct left recursion: E ⇒ E + T; rewrite it with right recursion"}]})"
            "\n"
            R"({"file": ")" +
                sample + R"(", "ll1": true, "summary": ")" + sample +
                R"(: LL(1), no problems", "rules": )" + SampleRulesJson() +
                R"(, "conflicts": [], "findings": []})"
                "\n");
  const Outcome none = Cli({"check", "--json", Write("empty.txt", "\n")});
  // No line can be blamed for missing rules, so line is null. A grammar without rules has no
  // conflicts and is still reported as not LL(1).
  EXPECT_EQ(
      none.Out,
      R"({"file": ")" + (dir_ / "empty.txt").string() + R"(", "ll1": false, "summary": ")" +
          (dir_ / "empty.txt").string() +
          R"(: not LL(1): 1 error", "rules": [], "conflicts": [], )"
          R"("findings": [{"level": "error", )"
          R"("kind": "no-rules", "line": null, "text": "the grammar has no rules: write lines such as S := a S | #"}]})"
          "\n");
}

TEST_F(CliTest, GrammarWithoutRulesSaysSo) {
  const std::string empty = Write("empty.txt", "no rules here\n");
  // For sets and table a grammar without rules is no failure: the status is 0 and the notice goes
  // to standard error. Standard output stays empty or holds a complete JSON object, so a program
  // reading it can still parse it. The end marker $ remains as the only column.
  const std::pair<Strings, std::string> cases[] = {
      {{"sets", empty}, ""},
      {{"table", empty}, ""},
      {{"sets", "--json", empty},
       R"({"nonterminals": [], "terminals": [], "nullable": [], "first": {}, "follow": {}})"
       "\n"},
      {{"table", "--json", empty},
       R"({"columns": ["$"], "rows": [], "rules": [], "cells": [], "conflicts": []})"
       "\n"},
  };
  for (const auto& [args, out] : cases) {
    const Outcome run = Cli(args);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "文法に規則がありません\n");
    EXPECT_EQ(run.Out, out);
  }
}

TEST_F(CliTest, BadInputOfAnyFileStopsBeforeOutput) {
  const std::string good = Write("g.txt", kSampleGrammar);
  // The first line takes bytes 0 to 6, so the bad sequence starts at offset 7: C3 calls for a
  // continuation byte, and 28 is not one.
  const std::string bad = Write("bad.txt", "S := a\n\xC3\x28");
  const std::string missing = (dir_ / "missing.txt").string();
  // In the first two cases a readable file comes before the bad one, so a command that printed its
  // reports file by file would already have written something. Standard input can be read through
  // only once, which is why a second "-" is refused.
  const std::pair<Strings, std::string> cases[] = {
      {{"check", good, missing}, "cannot open " + missing + ": No such file or directory"},
      {{"check", "--json", good, bad, good}, bad + ": invalid UTF-8 at byte offset 7"},
      {{"sets", bad}, bad + ": invalid UTF-8 at byte offset 7"},
      {{"table", "--json", missing}, "cannot open " + missing + ": No such file or directory"},
      {{"check"}, "check: missing GRAMMAR; usage: orvane-cli check [--json] GRAMMAR..."},
      {{"check", "-", good, "-"},
       "check: standard input (-) can be given only once; usage: orvane-cli check [--json] "
       "GRAMMAR..."},
      {{"sets"}, "sets: missing GRAMMAR; usage: orvane-cli sets [--passes] [--json] GRAMMAR"},
      {{"table", good, good},
       "table: unexpected argument " + good +
           "; usage: orvane-cli table [--recover [--sync TOKENS]] [--json] GRAMMAR"},
      {{"table", "--grid", good},
       "table: unknown option --grid; usage: orvane-cli table [--recover [--sync TOKENS]] [--json] "
       "GRAMMAR"},
  };
  for (const auto& [args, line] : cases) {
    SCOPED_TRACE(line);
    ExpectFailure(Cli(args), line);
  }
}

// A left-recursive cycle through 100000 nonterminals: nothing may recurse on its length.
TEST_F(CliTest, CheckALongCycle) {
  constexpr int n = 100000;
  std::string grammar, cycle;
  for (int i = 1; i <= n; ++i) {
    const std::string name = "A" + std::to_string(i);
    // The remainder closes the ring: A1 leads to A2, and A100000 leads back to A1, since 100000 %
    // 100000 + 1 is 1.
    grammar += name + " := A" + std::to_string(i % n + 1) + " x\n";
    // Each sentential form written out, a long tail cut after four symbols.
    cycle += " ⇒ A" + std::to_string(i % n + 1);
    // After i steps the form is one nonterminal and i times x, of which at most three are shown.
    // Step 3 gives "A4 x x x" in full; step 4 gives "A5 x x x …".
    for (int x = 0; x < std::min(i, 3); ++x) cycle += " x";
    if (i >= 4) cycle += " …";
  }
  const Outcome run = Cli({"check", Write("g.txt", grammar)});
  EXPECT_EQ(run.Status, 1);
  const std::string expected =
      "  line 1: indirect left recursion: A1" + cycle + "; rewrite it with right recursion\n";
  // The expected line is more than a megabyte long, so a failure prints only the start of the
  // output.
  EXPECT_NE(run.Out.find(expected), std::string::npos) << run.Out.substr(0, 300);
}

}  // namespace
}  // namespace Orvane::Cli
