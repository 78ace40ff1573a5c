// The manual pages and the bash completion against orvane-cli --help: whatever the help names,
// they name too, in both languages.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <string>

#include "cli/Manual.h"
#include "tests/CliRun.h"
#include "text/Text.h"

namespace Orvane::Cli {
namespace {

// The commands of the help text: the lines indented by two spaces.
std::set<std::string> HelpCommands(const std::string& help) {
  std::set<std::string> commands;
  const std::regex line(R"(\n  ([a-z]+) )");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), line); it != std::sregex_iterator();
       ++it) {
    commands.insert((*it)[1]);
  }
  return commands;
}

// Every option the help text names: "--json", "-n", "--max-tokens".
std::set<std::string> HelpOptions(const std::string& help) {
  std::set<std::string> options;
  const std::regex option(R"((^|[ \[|(])(--?[a-z][a-z0-9-]*))");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
       it != std::sregex_iterator(); ++it) {
    options.insert((*it)[2]);
  }
  return options;
}

// A page's roff with its minus signs as a reader sees them.
std::string Plain(const std::string& roff) { return ReplaceAll(roff, "\\-", "-"); }

class ManualTest : public CliTest {};

TEST_F(ManualTest, EveryCommandAndOptionOfTheHelpIsInTheManualAndTheCompletion) {
  const Outcome help = Cli({"--help"});
  ASSERT_EQ(help.Status, 0);
  const std::set<std::string> commands = HelpCommands(help.Out);
  const std::set<std::string> options = HelpOptions(help.Out);
  ASSERT_GE(commands.size(), 8u) << help.Out;
  ASSERT_TRUE(options.count("--max-tokens") && options.count("-n") && options.count("--lang"));
  const std::string completion = BashCompletion();
  for (const Lang lang : {Lang::En, Lang::Ja}) {
    const std::string page = Plain(ManualPage(ManualOf::Cli, lang, "2026-12-25"));
    for (const std::string& command : commands) {
      EXPECT_NE(page.find("\\fB" + command + "\\fR "), std::string::npos)
          << command << " has no entry in the manual (" << LangCode(lang) << ")";
      EXPECT_NE(completion.find(" " + command + ")"), std::string::npos) << command;
    }
    for (const std::string& option : options) {
      EXPECT_NE(page.find(".TP\n\\fB" + option + "\\fR"), std::string::npos)
          << option << " is not described in the manual (" << LangCode(lang) << ")";
      EXPECT_NE(completion.find(option), std::string::npos) << option;
    }
  }
}

// Options and file names are never cut by hyphenation ("--en-coding"), in either language.
TEST_F(ManualTest, PagesAreNotHyphenated) {
  for (const ManualOf which : {ManualOf::Cli, ManualOf::Window}) {
    for (const Lang lang : {Lang::En, Lang::Ja}) {
      EXPECT_NE(ManualPage(which, lang, "2026-12-25").find("\n.nh\n"), std::string::npos)
          << LangCode(lang);
    }
  }
}

// Each command's help names its usage, what it does and every option its usage takes, in the
// language asked for, by either order of --help and the command.
TEST_F(ManualTest, HelpOfOneCommandInItsLanguage) {
  const struct {
    Strings args;
    std::string starts;
    std::string has;
  } cases[] = {
      {{"sets", "--help"}, "usage: orvane-cli sets [--passes] [--json] GRAMMAR\n", "  --passes\n"},
      {{"--help", "sets"}, "usage: orvane-cli sets [--passes] [--json] GRAMMAR\n", "  --json\n"},
      {{"--help", "sets", "--lang", "ja"},
       "使い方: orvane-cli sets [--passes] [--json] GRAMMAR\n",
       "オプション:\n  --passes\n      FIRST 集合と FOLLOW 集合の計算で各反復に"},
      {{"--lang", "ja", "--help"}, "使い方: orvane-cli COMMAND", "  why "},
      {{"tree", "--lang", "ja", "-h"}, "使い方: orvane-cli tree", "  --format outline|dot|svg\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = Cli(c.args);
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Out.starts_with(c.starts)) << run.Out;
    EXPECT_NE(run.Out.find(c.has), std::string::npos) << run.Out;
  }
}

// Runs the completion in bash on a command line whose last word is being typed.
std::string Complete(const std::string& script, const std::string& line) {
  std::string words = "orvane-cli " + line;
  std::string command =
      "bash -c 'source \"$0\"; read -ra COMP_WORDS <<< \"$1\"; "
      "[[ $1 == *\" \" ]] && COMP_WORDS+=(\"\"); "
      "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _orvane_cli; "
      "printf \"%s\\n\" \"${COMPREPLY[@]}\" | sort' \"" +
      script + "\" \"" + words + "\"";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "(no bash)";
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  return out;
}

TEST_F(ManualTest, BashCompletesCommandsOptionsAndValues) {
  const std::string script = Write("orvane-cli.bash", BashCompletion());
  Write("grammar.txt", "S := a\n");
  struct Case {
    std::string Line;
    std::string Expected;
  };
  const Case cases[] = {
      {"con", "convert\n"},
      {"s", "sentences\nsets\n"},
      {"--lang ", "en\nja\n"},
      {"--encoding ", "cp932\nutf-8\n"},
      {"tree --format ", "dot\noutline\nsvg\n"},
      {"generate --target ", "c\njava\npython\n"},
      {"generate --style ", "recursive\ntable\n"},
      {"--lang ja fix --", "--encoding\n--help\n--json\n--lang\n--steps\n--version\n"},
      {"sentences -n ", "\n"},  // a number: nothing to offer
      {"check " + (dir_ / "gram").string(), (dir_ / "grammar.txt").string() + "\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Complete(script, c.Line), c.Expected) << c.Line;
  }
}

}  // namespace
}  // namespace Orvane::Cli
