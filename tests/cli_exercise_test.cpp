/*
 * Runs the two exercise subcommands end to end: new prints an exercise or its key, and grade
 * compares answer files with an exercise. The output of one call goes through Write into a file
 * that the next call reads, so the tests also hold the two file formats together. Three statuses
 * are kept apart: 0 when the answers are right, 1 when they fall short, 2 when the request itself
 * cannot be carried out.
 */
#include "tests/CliRun.h"
#include "views/ExerciseViews.h"

namespace Orvane::Cli {
namespace {

using ExerciseCommandTest = CliTest;

TEST_F(ExerciseCommandTest, MakesAnExerciseItsKeyAndGradesAnswersWithStatuses) {
  for (const std::string kind : {"sets", "table", "ll1", "steps", "fix", "recover"}) {
    const Outcome made = Cli({"exercise", "new", "--kind", kind, "--level", "3", "--seed", "11"});
    // The rest of the loop feeds on made.Out, so a failure here ends the test.
    ASSERT_EQ(made.Status, 0) << made.Err;
    EXPECT_NE(made.Out.find("kind: " + kind + "\nlevel: 3\nseed: 11\n"), std::string::npos);
    // The same request writes the same file.
    EXPECT_EQ(Cli({"exercise", "new", "--kind", kind, "--level=3", "--seed=11"}).Out, made.Out);
    const std::string exercise = Write(kind + ".txt", made.Out);
    // The key comes from a second run with the same kind, level and seed, since those are what tie
    // it to the exercise.
    const std::string key = Write(
        kind + "-key.txt",
        Cli({"exercise", "new", "--kind", kind, "--level", "3", "--seed", "11", "--answer"}).Out);
    const Outcome right = Cli({"exercise", "grade", exercise, key});
    EXPECT_EQ(right.Status, 0) << right.Out;
    EXPECT_NE(right.Out.find("Every entry is right."), std::string::npos);
    // A line that cannot be read is a graded mistake, with status 1 and its line number in the
    // report, not a refusal with status 2.
    const std::string wrong = Write(kind + "-wrong.txt", "nothing I know\n");
    const Outcome graded = Cli({"exercise", "grade", exercise, wrong});
    EXPECT_EQ(graded.Status, 1);
    EXPECT_NE(graded.Out.find("line 1: unreadable\n"), std::string::npos) << graded.Out;
  }
}

TEST_F(ExerciseCommandTest, GradesInJsonAndAsASpreadsheet) {
  // Both right sides of S begin with a, so M[S,a] is claimed twice. That gives two entries to
  // grade, the LL(1) answer and the one conflict, hence the total of 2 below.
  const std::string exercise = Write("ex.txt", "kind: ll1\ngrammar:\n  S := a S | a\n");
  const std::string right = Write("right.txt", "LL(1): no\nconflicts: M[S,a]\n");
  const std::string wrong = Write("=cmd.txt", "LL(1): yes\n");
  const Outcome json = Cli({"exercise", "grade", "--json", exercise, wrong});
  EXPECT_EQ(json.Status, 1);
  EXPECT_EQ(
      json.Out,
      R"json({"score": 0, "total": 2, "items": [{"item": "LL(1)", "verdict": "wrong", "expected": "no", "given": "yes", "why": "cells claimed more than once: M[S,a]\nM[S,a] is claimed twice: S := a S keeps it; S := a loses (FIRST/FIRST)", "line": 1}, {"item": "M[S,a]", "verdict": "missing", "expected": "conflict", "given": "", "why": "M[S,a]: S := a S keeps the cell, since a is in FIRST(a S)\n  e.g. \"a a\": S := a S must be used at the 1st \"a\"\n  S := a loses it, since a is in FIRST(a): FIRST/FIRST conflict\n    e.g. \"a\": S := a must be used at \"a\"", "line": 0}]}
)json");
  // Two answer files turn the output into an array, where the single file above gave a bare
  // object.
  const Outcome several = Cli({"exercise", "grade", "--json", exercise, right, right});
  EXPECT_EQ(several.Status, 0);
  EXPECT_TRUE(several.Out.starts_with("[{\"score\": 2, \"total\": 2,")) << several.Out;
  const Outcome csv = Cli({"exercise", "grade", "--csv", exercise, right, wrong});
  EXPECT_EQ(csv.Status, 1);
  // The list of mistakes is quoted because M[S,a] holds a comma; the paths stand as Write returned
  // them.
  EXPECT_EQ(csv.Out,
            "\xEF\xBB\xBF"
            "file,score,total,wrong\r\n" +
                right + ",2,2,\r\n" + wrong + ",0,2,\"LL(1) wrong; M[S,a] missing\"\r\n");
}

TEST_F(ExerciseCommandTest, RefusesWhatItCannotDoInOneLine) {
  const std::string key = Write("key.txt", "LL(1): yes\n");
  // Write runs while the table is built, so the files exist before the first command. The 3 in
  // bad3.txt:3 counts from the top of the exercise file, not from the grammar line.
  const std::pair<Strings, std::string> cases[] = {
      {{"exercise", "new", "--level", "2"}, "--kind is needed"},
      {{"exercise", "new", "--kind", "trees"}, "unknown kind trees"},
      {{"exercise", "new", "--kind", "sets", "--level", "9"}, "--level takes a whole number"},
      {{"exercise", "new", "--kind", "fix", "--conflict", "none"}, "a fix exercise needs"},
      {{"exercise", "new", "--kind", "sets", "--rejected"}, "--rejected is for steps"},
      {{"exercise", "grade", Write("bad.txt", "kind: sets\n")}, "give the exercise, then"},
      {{"exercise", "grade", Write("bad2.txt", "kind: sets\n"), key}, "bad2.txt: no grammar"},
      {{"exercise", "grade", Write("bad3.txt", "kind: sets\ngrammar:\n  a := b\n"), key},
       "bad3.txt:3: a heads a line but does not start with A to Z"},
      {{"exercise", "grade", Write("bad4.txt", "kind: sets\ngrammar:\n  x\n"), key},
       "bad4.txt: the grammar has no rules"},
      {{"exercise", "mark"}, "unknown subcommand mark"},
  };
  for (const auto& [args, part] : cases) {
    const Outcome run = Cli(args);
    EXPECT_EQ(run.Status, 2) << args[1];
    EXPECT_NE(run.Err.find(part), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  }
}

TEST_F(ExerciseCommandTest, WritesTheExerciseToAFileAndSpeaksJapanese) {
  // The empty file x serves only to learn the directory that Write uses.
  const std::string path = (fs::path(Write("x", "")).parent_path() / "out.txt").string();
  const Outcome made = Cli({"exercise", "new", "--kind", "table", "--level", "1", "--seed", "5",
                            "-o", path, "--lang", "ja"});
  EXPECT_EQ(made.Status, 0) << made.Err;
  EXPECT_EQ(made.Out, "");
  const std::string text = ReadFile(path);
  EXPECT_NE(text.find("// 演習: table、レベル 1、シード 5\n"), std::string::npos) << text;
  const Outcome graded = Cli({"exercise", "grade", "--lang", "ja", path, Write("a.txt", "")});
  EXPECT_NE(graded.Out.find("得点: "), std::string::npos) << graded.Out;
}

}  // namespace
}  // namespace Orvane::Cli
