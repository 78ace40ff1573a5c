// Runs orvane-cli trace and tree on files as a user would.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/CliRun.h"
#include "tests/Support.h"
#include "views/Trace.h"
#include "views/TreeSvg.h"
#include "views/TreeText.h"

namespace Orvane::Cli {
namespace {

// The tokens view program, which must outlive them.
std::vector<TokenCls> Tokens(std::string_view program) {
  std::vector<TokenCls> tokens;
  Tokenize(program, tokens);
  return tokens;
}

// What the views make of the texts in-process, for comparison with the command's output.
std::string ExpectedTrace(std::string_view grammarText, std::string_view program) {
  // Builds the grammar in the test process and runs the same view the command is compared with, so
  // a mismatch points at the command's reading or writing of files, not at the view.
  const Grammar grammar = Testing::Build(grammarText);
  std::ostringstream out;
  // The token vector is a temporary that lives until this call returns, while the text it views
  // belongs to the caller and lives longer.
  WriteTraceText(grammar, StartSymbol(grammar), Tokens(program), out);
  return out.str();
}

// Parses once and hands the tree to the writer that format selects. Only "svg" and "dot" are
// tested for: any other name falls through to the outline, so a misspelt format in a test is
// compared with the outline instead of being reported here.
std::string ExpectedTree(std::string_view grammarText, std::string_view program,
                         const std::string& format) {
  const Grammar grammar = Testing::Build(grammarText);
  const ParseTree tree = ParseTokens(grammar, StartSymbol(grammar), Tokens(program));
  std::ostringstream out;
  if (format == "svg") {
    WriteSvg(grammar, tree, out);
  } else if (format == "dot") {
    WriteDot(grammar, tree, out);
  } else {
    WriteOutline(grammar, tree, out);
  }
  return out.str();
}

// One expected trace serves all the file variants, so the test demands that neither the form
// WithLf returns nor a leading UTF-8 byte order mark changes a byte of the output.
TEST_F(CliTest, TraceAndTreeReadFilesAsConvertDoes) {
  const std::string trace = ExpectedTrace(kSampleGrammar, kSampleProgram);
  // Pins the end of the expected text as a literal. Otherwise the command would be compared only
  // with the view's own output, and a change in the view's columns would pass unnoticed.
  ASSERT_TRUE(trace.ends_with("  58  $" + std::string(25, ' ') + "$" + std::string(32, ' ') +
                              "match $\n\naccepted\n"))
      << trace;
  const std::pair<std::string, std::string> files[] = {
      {std::string(kSampleGrammar), std::string(kSampleProgram)},
      {WithLf(kSampleGrammar), WithLf(kSampleProgram)},
      {"\xEF\xBB\xBF" + WithLf(kSampleGrammar), "\xEF\xBB\xBF" + WithLf(kSampleProgram)},
  };
  for (const auto& [grammarText, programText] : files) {
    const std::string grammar = Write("g.txt", grammarText);
    const std::string program = Write("p.txt", programText);
    // The second run gives "-" for the program and feeds the same file through standard input;
    // both must print the same bytes.
    for (const Outcome& run :
         {Cli({"trace", grammar, program}), Cli({"trace", grammar, "-"}, program)}) {
      EXPECT_EQ(run.Status, 0);
      EXPECT_EQ(run.Err, "");
      EXPECT_EQ(run.Out, trace);
    }
    for (const std::string format : {"outline", "dot", "svg"}) {
      const std::string expected = ExpectedTree(kSampleGrammar, kSampleProgram, format);
      // Here it is the grammar that comes from standard input, and the second run also covers the
      // --format=NAME spelling beside --format NAME.
      for (const Outcome& run : {Cli({"tree", "--format", format, grammar, program}),
                                 Cli({"tree", "--format=" + format, "-", program}, grammar)}) {
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(run.Out, expected) << format;
      }
    }
  }
  // Without --format, the tree command must write the outline.
  EXPECT_EQ(Cli({"tree", Write("g.txt", kSampleGrammar), Write("p.txt", "id")}).Out,
            ExpectedTree(kSampleGrammar, "id", "outline"));
}

// Errors end the run with status 0 as in convert: the error is what the views show.
TEST_F(CliTest, TraceJsonOfAConflictingGrammar) {
  // Both alternatives of S start with a, so M[S,a] holds two rules. The parse takes the first, S
  // := a b, and fails on the single a of the program.
  const Outcome run =
      Cli({"trace", "--json", Write("g.txt", "S := a b | a\n"), Write("p.txt", "a")});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  // After a is matched, b is on top of the stack and only $ remains. The error is therefore token
  // 1 (counted from 0), at column 2 just past the one-character program, and the error row's
  // action is repeated as the label.
  EXPECT_EQ(run.Out, R"({"rows": [
{"step": 1, "kind": "expand", "depth": 2, "stack": ["$", "S"], "remaining": 2, "input": ["a", "$"], "action": "S := a b"},
{"step": 2, "kind": "match", "depth": 3, "stack": ["$", "b", "a"], "remaining": 2, "input": ["a", "$"], "action": "match a"},
{"step": 3, "kind": "error", "depth": 2, "stack": ["$", "b"], "remaining": 1, "input": ["$"], "action": "$$ [ b ]が来るべきところに [ $ ]が来ています"}
], "steps": 3, "accepted": false, "label": "$$ [ b ]が来るべきところに [ $ ]が来ています", "error": {"token": 1, "line": 1, "column": 2, "expected": ["b"]}}
)");
}

// With 12 a's and 12 b's, each a costs an expansion and a match (24 steps), S := # is step 25, the
// b's take steps 26 to 37 and $ is step 38.
TEST_F(CliTest, TraceJsonCutsLongStacksAndInputs) {
  const Outcome run = Cli({"trace", "--json", Write("g.txt", "S := a S b | #\n"),
                           Write("p.txt", "a a a a a a a a a a a a b b b b b b b b b b b b")});
  EXPECT_EQ(run.Status, 0);
  const std::vector<std::string> lines = SplitText(run.Out, "\n");
  // The 38 rows are joined by the opening line, the closing line and the empty string after the
  // final newline: 41 in all.
  ASSERT_EQ(lines.size(), 3u * 12 + 2 + 3);
  EXPECT_EQ(lines[24],
            R"({"step": 24, "kind": "match", "depth": 15, "stack": ["b", "b", "b", "b", "b", )"
            R"("b", "b", "b", "b", "b", "S", "a"], "remaining": 14, "input": ["a", "b", "b", )"
            R"("b", "b", "b", "b", "b"], "action": "match a"},)");
  EXPECT_EQ(lines[39], R"(], "steps": 38, "accepted": true, "label": "S", "error": null})");
}

TEST_F(CliTest, TreeJsonListsTheNodesBreadthFirst) {
  const Outcome run = Cli(
      {"tree", "--json", Write("g.txt", "E := E + T | T\nT := id\n"), Write("p.txt", "id + id")});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  // The first rule in M[E,id] is E := E + T, which would expand E forever without reading a token.
  // The error node becomes the root and keeps that rule's symbols as children, given as indexes
  // into nodes, where the root is 0.
  EXPECT_EQ(run.Out,
            R"({"accepted": false, "label": "$$ M[E,id]の展開が左再帰で終わりません", "nodes": [
{"label": "$$ M[E,id]の展開が左再帰で終わりません", "kind": "error", "children": [1, 2, 3]},
{"label": "E", "kind": "unexpanded", "children": []},
{"label": "+", "kind": "unmatched", "children": []},
{"label": "T", "kind": "unexpanded", "children": []}
]}
)");
}

// The text has no := and so yields no rules. That is reported on standard error but still ends
// with status 0, and the JSON forms stay complete objects, with null for the label, so a reader
// can parse them.
TEST_F(CliTest, TraceAndTreeOfAGrammarWithoutRules) {
  const std::string empty = Write("empty.txt", "no rules here\n");
  const std::pair<Strings, std::string> cases[] = {
      {{"trace", empty, empty}, ""},
      {{"tree", empty, empty}, ""},
      {{"tree", "--format", "svg", empty, empty}, ""},
      {{"trace", "--json", empty, empty},
       R"({"rows": [], "steps": 0, "accepted": false, "label": null, "error": null})"
       "\n"},
      {{"tree", "--json", empty, empty},
       R"({"accepted": false, "label": null, "nodes": []})"
       "\n"},
  };
  for (const auto& [args, out] : cases) {
    const Outcome run = Cli(args);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "文法に規則がありません\n");
    EXPECT_EQ(run.Out, out);
  }
}

TEST_F(CliTest, TraceAndTreeFailuresGiveOneLine) {
  const std::string good = Write("g.txt", kSampleGrammar);
  // The byte C3 opens a two-byte UTF-8 sequence that 28 cannot continue. It comes after "id ",
  // hence byte offset 3 in the messages below.
  const std::string bad = Write("bad.txt", "id \xC3\x28");
  const std::string missing = (dir_ / "missing.txt").string();
  const std::string traceUsage =
      "; usage: orvane-cli trace [--recover] [--sync TOKENS] [--json] GRAMMAR PROGRAM";
  const std::string treeUsage =
      "; usage: orvane-cli tree [--format outline|dot|svg | --json | --recover [--sync TOKENS]] "
      "GRAMMAR PROGRAM";
  const std::pair<Strings, std::string> cases[] = {
      {{"trace", missing, good}, "cannot open " + missing + ": No such file or directory"},
      {{"trace", "--json", good, bad}, bad + ": invalid UTF-8 at byte offset 3"},
      {{"tree", good, bad}, bad + ": invalid UTF-8 at byte offset 3"},
      {{"trace", good}, "trace: missing PROGRAM" + traceUsage},
      {{"trace", "-", "-"}, "trace: standard input (-) can be given only once" + traceUsage},
      {{"trace", "--svg", good, good}, "trace: unknown option --svg" + traceUsage},
      {{"tree", "--format", "png", good, good},
       "tree: unknown format png (outline, dot or svg)" + treeUsage},
      {{"tree", good, good, "--format"}, "tree: --format needs outline, dot or svg" + treeUsage},
      {{"tree", "--json", "--format=dot", good, good},
       "tree: --json and --format exclude each other" + treeUsage},
      {{"tree", good, good, good}, "tree: unexpected argument " + good + treeUsage},
  };
  for (const auto& [args, line] : cases) {
    // Names the case in a failure message, since the checks themselves run inside ExpectFailure.
    SCOPED_TRACE(line);
    ExpectFailure(Cli(args), line);
  }
}

TEST_F(CliTest, TraceAndTreeFailedWritesLeaveOneLine) {
  // On Linux, every write to /dev/full fails with "no space left on device"; systems without it
  // skip the test.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string grammar = Write("g.txt", kSampleGrammar);
  const std::string program = Write("p.txt", kSampleProgram);
  for (const Strings& args :
       {Strings{"trace", grammar, program}, Strings{"trace", "--json", grammar, program},
        Strings{"tree", "--format", "svg", grammar, program}}) {
    const Outcome run = Cli(args, "/dev/null", "/dev/full");
    EXPECT_EQ(run.Status, 2) << args[1];
    EXPECT_EQ(run.Err, "orvane-cli: cannot write standard output: No space left on device\n");
  }
}

// A million tokens: the rows are written as the driver makes them, the columns still aligned.
TEST_F(CliTest, TraceOfAMillionTokens) {
  constexpr size_t n = 1000000;
  std::string program;
  program.reserve(2 * n);
  for (size_t i = 0; i < n; ++i) program += "x ";
  const Outcome run =
      Cli({"trace", Write("g.txt", "L := x L | #\n"), Write("p.txt", program)}, "/dev/null");
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  // Each x takes one expansion and one match; L := # and the match of $ add two, giving 2000002
  // rows. That number has seven digits, which sets the width of the step column even for row 1.
  const size_t rows = 2 * n + 2;
  const std::string last = run.Out.substr(run.Out.size() - 80);
  EXPECT_TRUE(last.ends_with("\n" + std::to_string(rows) +
                             "  $      $                  match $\n\naccepted\n"))
      << last;
  // Besides the rows there are three newlines: the heading, the blank line and "accepted".
  EXPECT_EQ(static_cast<size_t>(std::count(run.Out.begin(), run.Out.end(), '\n')), rows + 3);
  EXPECT_TRUE(
      run.Out.starts_with("   step  stack  input              action\n"
                          "      1  $ L    x x x x x x x x …  L := x L\n"))
      << run.Out.substr(0, 200);
}

}  // namespace
}  // namespace Orvane::Cli

namespace Orvane::Cli {

// The program a x c d has three errors, each met differently: x is skipped as unknown to the
// grammar, B is popped because c can follow it, and d is skipped once only $ is left on the stack.
TEST_F(CliTest, RecoverFindsEveryErrorInOneRun) {
  const std::string grammar = Write("g.txt", "S := a B c\nB := b\n");
  const std::string program = Write("p.txt", "a x c d");
  const Outcome json = Cli({"trace", "--recover", "--json", grammar, program});
  EXPECT_EQ(json.Status, 0);
  EXPECT_EQ(
      SplitText(json.Out, "\n")[8],
      R"(], "steps": 7, "accepted": false, "errors": [)"
      R"({"token": 1, "line": 1, "column": 3, "top": "B", "action": "skip", "text": "x is not in the grammar: x skipped"}, )"
      R"({"token": 2, "line": 1, "column": 5, "top": "B", "action": "pop", "text": "B missing before c: B popped"}, )"
      R"({"token": 3, "line": 1, "column": 7, "top": "$", "action": "skip", "text": "d after the end of the program: d skipped"}]})");
  const Outcome tree = Cli({"tree", "--recover", grammar, program});
  // A skipped token appears where it was met: x under S before the missing B, but d at the
  // outermost level because S was already complete.
  EXPECT_EQ(tree.Out,
            "S\n  a\n  x  (skipped, error 1)\n  B  (missing, error 2)\n  c\n"
            "d  (skipped, error 3)\n");
  // The user's own token: a pops B instead of being skipped.
  const Outcome synced =
      Cli({"trace", "--recover", "--sync", "a $", grammar, Write("q.txt", "a a c")});
  // By default only c is a synch token for B, as the last table below shows, so the second a pops
  // B only because --sync names it.
  EXPECT_NE(synced.Out.find("pop B (error 1)"), std::string::npos);
  const Outcome table = Cli({"table", "--recover", "--sync", "c", grammar});
  // The tokens of --sync add to the defaults: S gains synch under c and keeps it under $. A cell
  // that holds a rule keeps the rule, and B under a stays empty.
  EXPECT_EQ(table.Out.substr(0, table.Out.find("\n\n")),
            "   a      c      b  $\n"
            "S  a B c  synch     synch\n"
            "B         synch  b");

  // Without --sync, the synch cells are the FOLLOW sets: $ for S, and c for B.
  const Outcome tableJson = Cli({"table", "--recover", "--json", grammar});
  EXPECT_NE(tableJson.Out.find(R"("conflicts": [], "synch": [["S", "$"], ["B", "c"]]})"),
            std::string::npos)
      << tableJson.Out;

  const std::string traceUsage =
      "; usage: orvane-cli trace [--recover] [--sync TOKENS] [--json] GRAMMAR PROGRAM";
  // A --sync token must be a terminal of the grammar, and x occurs only in the program.
  ExpectFailure(Cli({"trace", "--recover", "--sync", "x", grammar, program}),
                "trace: --sync: x is not a terminal of the grammar" + traceUsage);
  ExpectFailure(Cli({"trace", "--sync", "c", grammar, program}),
                "trace: --sync needs --recover" + traceUsage);
  ExpectFailure(Cli({"tree", "--recover", "--format", "svg", grammar, program}),
                "tree: --recover writes the outline only; usage: orvane-cli tree [--format "
                "outline|dot|svg | --json | --recover [--sync TOKENS]] GRAMMAR PROGRAM");
}

}  // namespace Orvane::Cli
