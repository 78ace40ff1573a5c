// Runs the built orvane-cli as a user would and checks its output streams and exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Commands.h"
#include "convert/Convert.h"
#include "tests/CliRun.h"
#include "tests/Support.h"
#include "text/Json.h"

namespace Orvane::Cli {
namespace {

// The JSON the command should print for these texts, made from the core's own pass.
std::string ExpectedJson(std::string_view grammar, std::string_view program) {
  // The command's output is compared byte for byte with this, so the order of the keys and the
  // final line break matter as much as the values.
  Testing::Recorder recorder;
  const ConvertOutput output = Convert(grammar, program, recorder.Sink());
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("messages").StringArray(recorder.Messages);
  json.Key("list").StringArray(Testing::Items(output.ListItems));
  json.Key("result").String(output.ResultText);
  json.EndObject();
  return out + "\n";
}

TEST_F(CliTest, SampleJsonIsWhatTheButtonShows) {
  // Pins the size of the core's listing. The expected text comes from the same core, so without a
  // fixed number an empty listing on both sides would pass.
  ASSERT_EQ(
      Testing::Items(Convert(kSampleGrammar, kSampleProgram, [](const std::string&) {}).ListItems)
          .size(),
      137u);
  const std::string expected = ExpectedJson(kSampleGrammar, kSampleProgram);
  // Fixes the result text literally for the same reason: both trees of the sample, with CR LF
  // written as JSON escapes.
  ASSERT_NE(expected.find(
                R"("result": "----RESULT----\r\n\r\n[if [id [+ id]] then id else [while [id [* )"
                R"(id]] do [{ [id [, id]] }]]]\r\n\r\n----RESULT----\r\n\r\nS[if E[T[F[id] )"
                R"(T'[]] E'[+ T[F[id] T'[]] E'[]]] then S[E[T[F[id] T'[]] E'[]]] else S[while )"
                R"(E[T[F[id] T'[* F[id] T'[]]] E'[]] do S[{ Slist[S[E[T[F[id] T'[]] E'[]]] )"
                R"(Slist'[, S[E[T[F[id] T'[]] E'[]]] Slist'[]]] }]]]"})"),
            std::string::npos);

  // Files as saved by editors: CR LF, LF only, and LF after a byte-order mark read alike.
  const std::pair<std::string, std::string> files[] = {
      {std::string(kSampleGrammar), std::string(kSampleProgram)},
      {WithLf(kSampleGrammar), WithLf(kSampleProgram)},
      {"\xEF\xBB\xBF" + WithLf(kSampleGrammar), "\xEF\xBB\xBF" + WithLf(kSampleProgram)},
  };
  // All three forms must give the very same output, with CR LF in the result even when the files
  // had LF.
  for (const auto& [grammar, program] : files) {
    const Outcome run =
        Cli({"convert", "--json", Write("g.txt", grammar), Write("p.txt", program)});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, expected);
  }
}

TEST_F(CliTest, TextOutputPutsMessagesOnStandardError) {
  const Outcome run = Cli({"convert", Write("g.txt", "S := a S | a\n"), Write("p.txt", "a a\n")});
  // A conflict is a message and not a failure, so the status stays 0.
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "M[S,a] で重複\n");
  // The cell M[S,a] keeps the first alternative, S := a S. After both a's are read an S is still
  // open at the end of the input, and M[S,$] is empty, which gives the error label in front of the
  // labelled tree.
  EXPECT_EQ(run.Out, R"(M[S,a] ： S := a S 
M[S,$] ： 



----RESULT----

[a a]

----RESULT----

$$ M[S,$]に対応するルールがありません[a S[a S[]]]
)");
}

// A Shift_JIS file is named as such, and read when asked; the choice lasts one run.
TEST_F(CliTest, EncodingOption) {
  // The two bytes 95 B6 are one character in CP932 and invalid as UTF-8.
  const std::string grammar = Write("g.txt", "S := \x95\xB6 | b\n");
  const std::string program = Write("p.txt", "\x95\xB6\n");
  const Outcome asked = Cli({"convert", "--encoding", "cp932", grammar, program});
  EXPECT_EQ(asked.Status, 0);
  // The same character in UTF-8: output is in UTF-8 whatever the input was.
  EXPECT_NE(asked.Out.find("S[\xE6\x96\x87]"), std::string::npos) << asked.Out;
  // The same files without the option, right after a run with it, must fail. The five bytes of "S
  // := " come first, so the bad byte is at offset 5.
  ExpectFailure(Cli({"convert", grammar, program}),
                grammar +
                    ": invalid UTF-8 at byte offset 5; it looks like Shift_JIS (CP932): "
                    "read it with --encoding cp932");
  // The form with = is accepted as well; it is the value that is refused.
  ExpectFailure(Cli({"sets", "--encoding=latin1", grammar}),
                "--encoding: unknown encoding latin1 (utf-8 or cp932)");
}

TEST_F(CliTest, StandardInputForEitherFile) {
  const std::string grammar = Write("g.txt", kSampleGrammar);
  const std::string program = Write("p.txt", kSampleProgram);
  const std::string expected = ExpectedJson(kSampleGrammar, kSampleProgram);
  // The second argument of Cli names the file to use as standard input, here the one whose place
  // the dash takes.
  EXPECT_EQ(Cli({"convert", "--json", "-", program}, grammar).Out, expected);
  EXPECT_EQ(Cli({"convert", "--json", grammar, "-"}, program).Out, expected);
}

TEST_F(CliTest, GrammarWithoutRulesRunsAndShowsNothing) {
  const std::string empty = Write("empty.txt", "");
  const Outcome json = Cli({"convert", "--json", empty, empty});
  EXPECT_EQ(json.Status, 0);
  EXPECT_EQ(json.Out,
            "{\"messages\": [\"文法に規則がありません\"], \"list\": [], \"result\": \"\"}\n");
  const Outcome text = Cli({"convert", empty, empty});
  EXPECT_EQ(text.Status, 0);
  EXPECT_EQ(text.Err, "文法に規則がありません\n");
  // An empty list and an empty result still leave their line breaks in the text output.
  EXPECT_EQ(text.Out, "\n\n");
}

TEST_F(CliTest, FailuresGiveOneLineAndStatusTwo) {
  const std::string good = Write("g.txt", kSampleGrammar);
  // ED A0 80 would encode a surrogate, which UTF-8 does not allow. It follows the 8 bytes of "S :=
  // id" and its line break, hence offset 8 in the message.
  const std::string bad = Write("bad.txt", "S := id\n\xED\xA0\x80");
  const std::string missing = (dir_ / "missing.txt").string();
  const std::string usage = "; usage: orvane-cli convert [--json] GRAMMAR PROGRAM";
  // Mistakes in the arguments of convert repeat its usage line, files that can't be read do not,
  // and an unknown or absent command points to --help.
  const std::pair<Strings, std::string> cases[] = {
      {{"convert", missing, good}, "cannot open " + missing + ": No such file or directory"},
      {{"convert", good, dir_.string()}, "cannot read " + dir_.string() + ": Is a directory"},
      {{"convert", "--json", good, bad}, bad + ": invalid UTF-8 at byte offset 8"},
      {{"convert", "--jsn", good, good}, "convert: unknown option --jsn" + usage},
      {{"convert", "-", "-"}, "convert: standard input (-) can be given only once" + usage},
      {{"convert", good}, "convert: missing PROGRAM" + usage},
      {{"convert", good, good, good}, "convert: unexpected argument " + good + usage},
      {{"parse", good}, "unknown command parse (see orvane-cli --help)"},
      {{}, "no command given (see orvane-cli --help)"},
  };
  for (const auto& [args, line] : cases) {
    // Names the case in a failure, since all of them fail on the same line of code.
    SCOPED_TRACE(line);
    ExpectFailure(Cli(args), line);
  }
}

TEST_F(CliTest, InvalidUtf8OnStandardInputIsNamedSo) {
  const std::string good = Write("g.txt", kSampleGrammar);
  // C0 80 is an overlong form, which UTF-8 forbids, and stands after the 3 bytes of "id ". The
  // message says standard input, as there is no file name to give.
  ExpectFailure(Cli({"convert", good, "-"}, Write("p.txt", "id \xC0\x80")),
                "standard input: invalid UTF-8 at byte offset 3");
}

TEST_F(CliTest, FailedWriteLeavesOneLine) {
  // On Linux, writes to this device fail as if the disk were full.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string grammar = Write("g.txt", kSampleGrammar);
  const Outcome run =
      Cli({"convert", "--json", grammar, Write("p.txt", kSampleProgram)}, "/dev/null", "/dev/full");
  // The conversion itself succeeds; the failed write alone must turn the status to 2, or a script
  // would take cut output for a whole one.
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Err, "orvane-cli: cannot write standard output: No space left on device\n");
}

TEST_F(CliTest, HelpAndVersion) {
  // Help that was asked for is a success and goes to standard output, unlike the usage shown with
  // a mistake.
  const Outcome help = Cli({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_TRUE(help.Out.starts_with("usage: orvane-cli COMMAND")) << help.Out;
  EXPECT_NE(help.Out.find("convert [--json] GRAMMAR PROGRAM"), std::string::npos);
  const Outcome convertHelp = Cli({"convert", "--help"});
  EXPECT_EQ(convertHelp.Status, 0);
  EXPECT_TRUE(convertHelp.Out.starts_with("usage: orvane-cli convert [--json] GRAMMAR PROGRAM\n"));
  const Outcome version = Cli({"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, VersionLine("orvane-cli") + "\n");
  // ORVANE_VERSION is a string literal, which the compiler joins to the one before it.
  EXPECT_TRUE(version.Out.starts_with("orvane-cli " ORVANE_VERSION)) << version.Out;
}

// n statements make a tree about 2n nodes deep; nothing may recurse on that depth.
TEST_F(CliTest, HalfAMillionStatements) {
  constexpr int n = 500000;
  std::string program = "{ ";
  for (int i = 1; i < n; ++i) program += "id , ";
  program += "id }";
  // The labelled tree of the one statement id.
  const std::string statement = "S[E[T[F[id] T'[]] E'[]]]";
  std::string compact = "[{ [id", labelled = "S[{ Slist[" + statement;
  // Starts at 1 because the first statement is already in both strings. For n = 2 the compact tree
  // becomes [{ [id [, id]] }].
  for (int i = 1; i < n; ++i) {
    compact += " [, id";
    labelled += " Slist'[, " + statement;
  }
  // n brackets close the nested lists of either tree: the first list and the n - 1 inside it.
  const std::string closing(n, ']');
  compact += closing + " }]";
  labelled += " Slist'[]" + closing + " }]";
  std::string expected = "{\"messages\": [], \"list\": [";
  // The listing depends on the grammar alone, so it is taken from a run with an empty program. The
  // part already written is skipped by its length.
  expected += ExpectedJson(kSampleGrammar, "").substr(expected.size());
  // Cuts off the empty program's result just after the key, which with its quotes, colon and space
  // is 10 characters long.
  expected.resize(expected.find("\"result\": ") + 10);
  expected += "\"----RESULT----\\r\\n\\r\\n" + compact + "\\r\\n\\r\\n----RESULT----\\r\\n\\r\\n" +
              labelled + "\"}\n";

  const Outcome run =
      Cli({"convert", "--json", Write("g.txt", kSampleGrammar), Write("p.txt", program)});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "");
  // Keeps the two substr calls below within the output.
  ASSERT_GT(run.Out.size(), 200u);
  // The ends are compared first, since a short difference can be read in the report.
  EXPECT_EQ(run.Out.substr(0, 100), expected.substr(0, 100));
  EXPECT_EQ(run.Out.substr(run.Out.size() - 100), expected.substr(expected.size() - 100));
  // EXPECT_TRUE and not EXPECT_EQ, which would print both texts, over 20 million characters each.
  EXPECT_TRUE(run.Out == expected) << "sizes " << run.Out.size() << " and " << expected.size();
}

}  // namespace
}  // namespace Orvane::Cli

namespace Orvane::Cli {
namespace {

// The study views speak the language --lang or the locale names; the pass's own texts do not
// change with it.
TEST_F(CliTest, LanguageOfTheStudyViews) {
  // Left recursive, so check has a finding to put into words in either language.
  const std::string grammar = Write("g.txt", "E := E + T | T\nT := id\n");
  const std::string program = Write("p.txt", "id + id\n");
  const std::string english = "direct left recursion: E ⇒ E + T";
  const std::string japanese = "直接左再帰: E ⇒ E + T";
  // The cases fix the order of precedence: --lang wins over the locale, and within the locale
  // LC_ALL wins over LC_MESSAGES, which wins over LANG. With none of them set the language is
  // English.
  const struct {
    Strings args;
    Strings locale;
    std::string expected;
  } cases[] = {
      {{"check", grammar}, {}, english},
      {{"check", "--lang", "ja", grammar}, {}, japanese},
      {{"check", "--lang=ja", grammar}, {}, japanese},
      {{"check", grammar}, {"LANG=ja_JP.UTF-8"}, japanese},
      {{"check", grammar}, {"LC_MESSAGES=ja_JP.UTF-8", "LANG=en_US.UTF-8"}, japanese},
      {{"check", grammar}, {"LC_ALL=C.UTF-8", "LANG=ja_JP.UTF-8"}, english},
      {{"check", "--lang", "en", grammar}, {"LC_ALL=ja_JP.UTF-8"}, english},
  };
  for (const auto& c : cases) {
    const Outcome run = Cli(c.args, "/dev/null", "", c.locale);
    // check reports problems found in the grammar with status 1, in either language.
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find(c.expected), std::string::npos) << run.Out;
  }
  // JSON keeps its keys and kinds in English and gives the texts in the language asked for.
  const Outcome json = Cli({"check", "--json", "--lang", "ja", grammar});
  EXPECT_NE(json.Out.find("\"kind\": \"left-recursion\""), std::string::npos) << json.Out;
  // Both alternatives of E can start with id, so left recursion brings this conflict with it.
  EXPECT_NE(json.Out.find("\"kind\": \"FIRST/FIRST\""), std::string::npos) << json.Out;
  EXPECT_NE(json.Out.find(japanese), std::string::npos) << json.Out;
  // The trace's headings and actions, but not the error labels of the pass.
  const Outcome trace = Cli({"trace", "--lang", "ja", grammar, program});
  // rfind with position 0 matches at the very start or not at all, so the headings must open the
  // output.
  EXPECT_EQ(trace.Out.rfind("ステップ  スタック", 0), 0u) << trace.Out;
  // Byte for byte the same under a Japanese locale, so scripts that read this output do not depend
  // on the user's settings.
  EXPECT_EQ(
      Cli({"convert", "--json", grammar, program}).Out,
      Cli({"convert", "--json", grammar, program}, "/dev/null", "", {"LANG=ja_JP.UTF-8"}).Out);
  // The repairs too: each step's reason.
  const Outcome fix = Cli({"fix", "--steps", "--lang", "ja", grammar});
  EXPECT_EQ(fix.Status, 0);
  EXPECT_NE(
      fix.Out.find("1. 左再帰の除去（E）: E の選択肢の一部が E 自身で始まります（直接左再帰）"),
      std::string::npos)
      << fix.Out;
  // Removing the left recursion is enough for this grammar, which is why the status above is 0.
  EXPECT_NE(fix.Out.find("結果: LL(1) 文法です"), std::string::npos) << fix.Out;
  ExpectFailure(Cli({"check", "--lang", "fr", grammar}), "--lang: unknown language fr (ja or en)");
}

}  // namespace
}  // namespace Orvane::Cli
