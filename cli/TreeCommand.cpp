#include "cli/TreeCommand.h"

#include <memory>
#include <optional>

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Json.h"
#include "cli/ParseInput.h"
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

// {"accepted": b, "label": root label, "nodes": [ one node a line ]}: the nodes in
// breadth-first order, the root first, each with the indices of its children.
void StreamJson(const FlatTree& tree, std::ostream& out) {
  std::string line = "{\"accepted\": ";
  const bool accepted = !tree.Nodes.empty() && tree.Nodes[0].Kind != NodeKind::Error;
  line += accepted ? "true" : "false";
  line += ", \"label\": ";
  if (tree.Root) {
    AppendJsonString(line, tree.Root->Label);
  } else {
    line += "null";
  }
  line += ", \"nodes\": [";
  out << line;
  for (size_t i = 0; i < tree.Nodes.size(); ++i) {
    const FlatNode& node = tree.Nodes[i];
    line.assign(i == 0 ? "\n" : ",\n");
    JsonWriter json(line);
    json.BeginObject();
    json.Key("label").String(node.Node->Label);
    json.Key("kind").String(NodeKindName(node.Kind));
    json.Key("children").BeginArray();
    for (size_t c = 0; c < node.Node->SubNode.size(); ++c) {
      json.Integer(static_cast<std::int64_t>(node.FirstChild + c));
    }
    json.EndArray();
    json.EndObject();
    out << line;
  }
  out << (tree.Nodes.empty() ? "]}\n" : "\n]}\n");
}

void WriteTree(const FlatTree& tree, Format format, std::ostream& out) {
  switch (format) {
    case Format::Outline:
      return WriteOutline(tree, out);
    case Format::Dot:
      return WriteDot(tree, out);
    case Format::Svg:
      return WriteSvg(tree, out);
    case Format::Json:
      return StreamJson(tree, out);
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
  const ParseInput input = LoadParseInput(arguments.Operands[0], arguments.Operands[1]);

  CommandOutput output;
  auto tree = std::make_shared<FlatTree>();
  if (input.HasRules()) {
    *tree = FlattenTree(ParseForTree(input.Analysed, input.Start(), input.Tokens));
  } else {
    output.Err = NoRulesLine();
    if (format != Format::Json) return output;
  }
  output.Stream = [tree, format](std::ostream& out) { WriteTree(*tree, format, out); };
  return output;
}

}  // namespace Orvane::Cli
