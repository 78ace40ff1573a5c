// orvane-cli generate end to end: where the source goes, the Java class named after its file,
// and the failures. What the generated parsers do is checked by generate_test.py.
#include <gtest/gtest.h>

#include "convert/Convert.h"
#include "tests/CliRun.h"

namespace Orvane::Cli {
namespace {

TEST_F(CliTest, GenerateWritesToStandardOutputOrTheFileAndNamesJavasClassAfterIt) {
  const std::string grammar = Write("g.txt", kSampleGrammar);
  const Outcome c = Cli({"generate", "--target", "c", grammar});
  EXPECT_EQ(c.Status, 0) << c.Err;
  // A prime cannot stand in a C identifier, so E' becomes E_prime, while the comment in the next
  // check keeps the grammar's spelling.
  EXPECT_NE(c.Out.find("void parse_E_prime(int node)"), std::string::npos);
  EXPECT_NE(c.Out.find("case T_plus: /* M[E',+]: E' := + T E' */"), std::string::npos);

  // The class takes the file's base name, so Expr.java must give Expr for both the class and its
  // constructor.
  const std::string path = (dir_ / "Expr.java").string();
  const Outcome java =
      Cli({"generate", "--target", "java", "--style", "table", "-o", path, grammar});
  EXPECT_EQ(java.Status, 0) << java.Err;
  EXPECT_EQ(java.Out, "");
  const std::string source = ReadFile(path);
  EXPECT_NE(source.find("final class Expr {"), std::string::npos);
  EXPECT_NE(source.find("Expr(byte[] text) {"), std::string::npos);
  EXPECT_NE(source.find("TABLE_DATA"), std::string::npos);

  // A file name that is no Java identifier leaves the class its own name.
  const std::string odd = (dir_ / "my-parser.java").string();
  // The hyphen rules out my-parser as a class name. Without a written file there is nothing to
  // read below, so a failure ends the test.
  ASSERT_EQ(Cli({"generate", "--target", "java", "-o", odd, grammar}).Status, 0);
  EXPECT_NE(ReadFile(odd).find("final class Parser {"), std::string::npos);
}

TEST_F(CliTest, GenerateFailuresGiveOneLineAndStatusTwo) {
  const std::string good = Write("g.txt", kSampleGrammar);
  const std::string empty = Write("empty.txt", "no rules here\n");
  const std::string usage =
      "; usage: orvane-cli generate --target c|python|java [--style recursive|table] [-o FILE] "
      "GRAMMAR";
  // The first four cases are mistakes on the command line and carry the usage text; a grammar
  // without rules and an output file that cannot be opened do not. The directory "no" is not
  // created here, so such.c cannot be written.
  const std::pair<Strings, std::string> cases[] = {
      {{"generate", good}, "generate: --target is needed (c, python, java)" + usage},
      {{"generate", "--target", "cobol", good},
       "generate: --target: c, python or java, not cobol" + usage},
      {{"generate", "--target", "c", "--style", "lr", good},
       "generate: --style: recursive or table, not lr" + usage},
      {{"generate", "--target", "c"}, "generate: missing GRAMMAR" + usage},
      {{"generate", "--target", "c", empty}, "文法に規則がありません"},
      {{"generate", "--target", "c", "-o", (dir_ / "no" / "such.c").string(), good},
       "cannot write " + (dir_ / "no" / "such.c").string()},
  };
  for (const auto& [args, line] : cases) {
    // Names the failing case, since the checks themselves run inside ExpectFailure.
    SCOPED_TRACE(line);
    ExpectFailure(Cli(args), line);
  }
}

}  // namespace
}  // namespace Orvane::Cli
