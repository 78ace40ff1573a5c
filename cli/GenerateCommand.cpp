/*
 * Writes a parser for a grammar as source text. The options become a CodeOptions, the grammar is
 * analysed for its table and conflicts, and GenerateParser turns these into one text that goes to
 * standard output or to the file of -o. That path also gives the class name, so it is needed
 * before generation and not only for the writing.
 */
#include "cli/GenerateCommand.h"

#include <cctype>
#include <fstream>

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "text/Input.h"
#include "views/Generate.h"

namespace Orvane::Cli {
namespace {

// Java's class is named after the file it is written to, when that name can be one.
std::string ClassNameFor(const std::optional<std::string>& path) {
  // "out/MyParser.java" gives "MyParser". "my-parser.java" gives "Parser", since a minus sign
  // cannot stand in a class name.
  if (!path || *path == "-") return "Parser";
  std::string name = *path;
  const size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  // Only the last extension is cut: "a.b.java" leaves "a.b", whose dot then makes it fall back on
  // "Parser". ".java" leaves an empty name and falls back too.
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  // The casts are needed because isalpha and isalnum are undefined for a negative char, which a
  // byte of a UTF-8 name can be.
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) {
    return "Parser";
  }
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return "Parser";
  }
  return name;
}

}  // namespace

const Command kGenerateCommand{
    "generate",
    "--target c|python|java [--style recursive|table] [-o FILE] GRAMMAR",
    "a parser of the grammar as one source file: recursive descent, a function per nonterminal, "
    "or the table and the driver's loop",
    RunGenerate,
};

CommandOutput RunGenerate(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  const auto target = TakeOption(rest, "--target");
  const auto style = TakeOption(rest, "--style");
  const auto path = TakeOption(rest, "-o");
  const Arguments arguments = ParseArguments(rest, {});
  RequireOperands(arguments, {"GRAMMAR"});
  if (!target) throw UsageError("--target is needed (c, python, java)");
  CodeOptions options;
  const auto namedTarget = CodeTargetNamed(*target);
  if (!namedTarget) throw UsageError("--target: c, python or java, not " + *target);
  options.Target = *namedTarget;
  if (style) {
    const auto namedStyle = CodeStyleNamed(*style);
    if (!namedStyle) throw UsageError("--style: recursive or table, not " + *style);
    options.Style = *namedStyle;
  }
  options.ClassName = ClassNameFor(path);
  options.Source = DisplayName(arguments.Operands[0]);
  // No program is read, and the witnesses, findings and parse are switched off, because only the
  // grammar and its conflicts are used below.
  const auto made =
      AnalyseFiles(arguments.Operands[0], {},
                   {.Witnesses = false, .Findings = false, .Parse = ParseDepth::None});
  const Grammar& grammar = made->Check.Analysed;
  if (grammar.Nonterminals.Empty()) {
    std::string line = NoRulesLine();
    // NoRulesLine ends with a line break, which CliError would spell out as a visible character,
    // so it is taken off first.
    line.pop_back();
    throw CliError(line);
  }
  std::string text = GenerateParser(grammar, made->Check.Conflicts, options).Text;
  CommandOutput output;
  if (!path || *path == "-") {
    output.Out = std::move(text);
    return output;
  }
  // Opened only once the text is complete, so a bad option or grammar leaves an existing file
  // untouched.
  std::ofstream file(*path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) throw CliError("cannot write " + *path);
  return output;
}

}  // namespace Orvane::Cli
