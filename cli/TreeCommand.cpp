#include "cli/TreeCommand.h"

#include <memory>
#include <optional>

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/ParseInput.h"
#include "parse/Driver.h"
#include "views/Json.h"
#include "views/TreeSvg.h"
#include "views/TreeText.h"

namespace Orvane::Cli {
namespace {

enum class Format { Outline, Dot, Svg, Json };

Format ParseFormat(const std::string& name) {
  if (name == "outline") return Format::Outline;
  if (name == "dot") return Format::Dot;
  if (name == "svg") return Format::Svg;
  throw UsageError("unknown format " + name + " (outline, dot or svg)");
}

// Takes "--format NAME" and "--format=NAME" out of args, which ParseArguments cannot read.
std::optional<Format> TakeFormat(std::vector<std::string>& args) {
  std::optional<Format> format;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") {
      rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    if (args[i].starts_with("--format=")) {
      format = ParseFormat(args[i].substr(9));
    } else if (args[i] == "--format") {
      if (i + 1 == args.size()) throw UsageError("--format needs outline, dot or svg");
      format = ParseFormat(args[++i]);
    } else {
      rest.push_back(args[i]);
    }
  }
  args = std::move(rest);
  return format;
}

// Everything a tree view needs: the input and the tree made of it.
struct TreeRun {
  std::unique_ptr<ParseInput> Input;
  ParseTree Tree;
};

void WriteTree(const TreeRun& run, Format format, std::ostream& out) {
  const Grammar& grammar = run.Input->Analysed;
  switch (format) {
    case Format::Outline:
      return WriteOutline(grammar, run.Tree, out);
    case Format::Dot:
      return WriteDot(grammar, run.Tree, out);
    case Format::Svg:
      return WriteSvg(grammar, run.Tree, out);
    case Format::Json:
      return StreamTreeJson(grammar, run.Tree, out);
  }
}

}  // namespace

const Command kTreeCommand{
    "tree",
    "[--format outline|dot|svg | --json] GRAMMAR PROGRAM",
    "the parse tree of a program, the error tree too: an outline, Graphviz text or SVG",
    RunTree,
};

CommandOutput RunTree(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  const std::optional<Format> chosen = TakeFormat(rest);
  const Arguments arguments = ParseArguments(rest, {"--json"});
  if (chosen && arguments.Has("--json")) throw UsageError("--json and --format exclude each other");
  RequireOperands(arguments, {"GRAMMAR", "PROGRAM"});
  RequireStdinOnce(arguments.Operands);
  const Format format = arguments.Has("--json") ? Format::Json : chosen.value_or(Format::Outline);
  auto run = std::make_shared<TreeRun>();
  run->Input = LoadParseInput(arguments.Operands[0], arguments.Operands[1]);

  CommandOutput output;
  if (run->Input->HasRules()) {
    run->Tree = ParseTokens(run->Input->Analysed, run->Input->Start(), run->Input->Tokens);
  } else {
    output.Err = NoRulesLine();
    if (format != Format::Json) return output;
  }
  output.Stream = [run, format](std::ostream& out) { WriteTree(*run, format, out); };
  return output;
}

}  // namespace Orvane::Cli
