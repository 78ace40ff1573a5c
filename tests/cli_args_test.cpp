/*
 * Checks how ParseArguments splits words into options and operands, how RequireOperands words a
 * mismatch, and where AsksForHelp stops looking. Wrong input is expected as a UsageError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Args.h"

namespace Orvane::Cli {
namespace {

using Strings = std::vector<std::string>;

struct ArgsCase {
  Strings Args;
  Strings Options;
  Strings Operands;
};

TEST(ParseArguments, SortsOptionsFromOperands) {
  // A lone - is an operand. The word -- is dropped and ends the options, so --json and even the
  // unknown -x after it count as operands.
  const ArgsCase cases[] = {
      {{"--json", "g", "p"}, {"--json"}, {"g", "p"}},
      {{"g", "p", "--json"}, {"--json"}, {"g", "p"}},
      {{"-", "p"}, {}, {"-", "p"}},
      {{"--", "--json", "-x"}, {}, {"--json", "-x"}},
      {{}, {}, {}},
  };
  for (const ArgsCase& c : cases) {
    const Arguments arguments = ParseArguments(c.Args, {"--json"});
    EXPECT_EQ(arguments.Options, c.Options);
    EXPECT_EQ(arguments.Operands, c.Operands);
  }
}

TEST(ParseArguments, UnknownOptionsAreUsageErrors) {
  // An unknown option is refused both before and after the operands.
  for (const Strings& args : {Strings{"--jsn", "g", "p"}, Strings{"g", "-j"}}) {
    EXPECT_THROW(ParseArguments(args, {"--json"}), UsageError) << args.back();
  }
}

TEST(RequireOperands, NamesWhatIsMissingOrExtra) {
  // Turns the outcome into text, with "fits" when nothing is thrown. With no operands only the
  // first missing name, GRAMMAR, is reported.
  const auto message = [](const Strings& operands) {
    try {
      RequireOperands(Arguments{{}, operands}, {"GRAMMAR", "PROGRAM"});
    } catch (const UsageError& error) {
      return std::string(error.what());
    }
    return std::string("fits");
  };
  EXPECT_EQ(message({}), "missing GRAMMAR");
  EXPECT_EQ(message({"g"}), "missing PROGRAM");
  EXPECT_EQ(message({"g", "p"}), "fits");
  EXPECT_EQ(message({"g", "p", "q"}), "unexpected argument q");
}

TEST(AsksForHelp, OnlyBeforeTheEndOfOptions) {
  EXPECT_TRUE(AsksForHelp({"g", "--help"}));
  EXPECT_TRUE(AsksForHelp({"-h"}));
  EXPECT_FALSE(AsksForHelp({"--", "--help"}));
  EXPECT_FALSE(AsksForHelp({"g", "p"}));
}

}  // namespace
}  // namespace Orvane::Cli
