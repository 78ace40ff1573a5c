#include "cli/TreeCommand.h"

#include <memory>
#include <optional>

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Json.h"
#include "cli/ParseInput.h"
#include "parse/Driver.h"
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

// {"accepted": b, "label": root label, "nodes": [ one node a line ]}: the nodes in
// breadth-first order, the root first, each with the indices of its children.
void StreamJson(const TreeRun& run, std::ostream& out) {
  const ParseTree& tree = run.Tree;
  const Grammar& grammar = run.Input->Analysed;
  std::string line = "{\"accepted\": ";
  line += !tree.Nodes.empty() && !tree.Failed() ? "true" : "false";
  line += ", \"label\": ";
  if (!tree.Nodes.empty()) {
    AppendJsonString(line, NodeLabel(grammar, tree, 0));
  } else {
    line += "null";
  }
  line += ", \"nodes\": [";
  out << line;
  const std::vector<std::uint32_t> order = BreadthFirst(tree);
  size_t firstChild = 1;  // in breadth-first order
  for (size_t k = 0; k < order.size(); ++k) {
    const TTNode& node = tree.Nodes[order[k]];
    line.assign(k == 0 ? "\n" : ",\n");
    JsonWriter json(line);
    json.BeginObject();
    json.Key("label").String(NodeLabel(grammar, tree, order[k]));
    json.Key("kind").String(NodeKindName(node.Kind));
    json.Key("children").BeginArray();
    for (size_t c = 0; c < node.SubNodeCount; ++c) {
      json.Integer(static_cast<std::int64_t>(firstChild + c));
    }
    firstChild += node.SubNodeCount;
    json.EndArray();
    json.EndObject();
    out << line;
  }
  out << (order.empty() ? "]}\n" : "\n]}\n");
}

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
      return StreamJson(run, out);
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
