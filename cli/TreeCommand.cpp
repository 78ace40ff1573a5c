/*
 * Answers the tree command: it settles which form is wanted, analyses the grammar and program, and
 * leaves the writing to a Stream function. The ordinary path asks for a full parse and writes its
 * tree in one of four formats. With --recover, RunRecoveringTree asks for tokens only, runs the
 * recovering parser itself and writes an outline. Options that contradict each other are refused
 * before a file is read.
 */
#include "cli/TreeCommand.h"

#include <memory>
#include <optional>

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Language.h"
#include "cli/Recover.h"
#include "views/Json.h"
#include "views/Recovery.h"
#include "views/TreeSvg.h"
#include "views/TreeText.h"

namespace Orvane::Cli {
namespace {

// Json is reached through --json alone; ParseFormat does not accept it as a name.
enum class Format { Outline, Dot, Svg, Json };

Format ParseFormat(const std::string& name) {
  if (name == "outline") return Format::Outline;
  if (name == "dot") return Format::Dot;
  if (name == "svg") return Format::Svg;
  throw UsageError(Tr("unknown format {1} (outline, dot or svg)",
                      "{1} という形式はありません（outline、dot、svg のいずれか）", {name}));
}

// Takes "--format NAME" and "--format=NAME" out of args, which ParseArguments cannot read.
std::optional<Format> TakeFormat(std::vector<std::string>& args) {
  // A later --format replaces an earlier one, so "--format=dot --format svg" gives Svg, though
  // each name is still checked.
  std::optional<Format> format;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") {
      // Everything from "--" on is kept, the marker included, so that ParseArguments still sees it
      // and an operand spelled "--format" is not taken as the option.
      rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    if (args[i].starts_with("--format=")) {
      // 9 is the length of "--format=", so "--format=svg" leaves "svg".
      format = ParseFormat(args[i].substr(9));
    } else if (args[i] == "--format") {
      if (i + 1 == args.size())
        throw UsageError(Tr("--format needs outline, dot or svg",
                            "--format には outline、dot、svg のいずれかを指定してください"));
      // The increment also steps over the value, which would otherwise land among the operands;
      // the test above guarantees that it exists.
      format = ParseFormat(args[++i]);
    } else {
      rest.push_back(args[i]);
    }
  }
  args = std::move(rest);
  return format;
}

// Reads the tree of the analysis' own run, so made must come from an analysis at ParseDepth::Tree.
// A new Format needs a case here.
void WriteTree(const Analysis& made, Format format, std::ostream& out) {
  const Grammar& grammar = made.Check.Analysed;
  const ParseTree& tree = made.Run.Parse.Tree;
  switch (format) {
    case Format::Outline:
      return WriteOutline(grammar, tree, out, OutputLang());
    case Format::Dot:
      return WriteDot(grammar, tree, out);
    case Format::Svg:
      return WriteSvg(grammar, tree, out);
    case Format::Json:
      return StreamTreeJson(grammar, tree, out);
  }
}

// The tree of a run that recovers from each error, as an outline.
CommandOutput RunRecoveringTree(const Arguments& arguments,
                                const std::optional<std::string>& sync) {
  std::shared_ptr<const Analysis> made =
      AnalyseFiles(arguments.Operands[0], arguments.Operands[1],
                   {.Witnesses = false, .Findings = false, .Parse = ParseDepth::Tokens});
  CommandOutput output;
  // Returns before Start() is asked for and before the names in --sync are looked up, since both
  // need a grammar with rules.
  if (!made->HasRules()) {
    output.Err = NoRulesLine();
    return output;
  }
  const Grammar& grammar = made->Check.Analysed;
  // The parse runs now rather than in the stream, so a bad --sync name throws before any output.
  // The run is shared because the stream function must be copyable and outlives this call.
  auto run = std::make_shared<const RecoveryRun>(
      ParseRecovering(grammar, made->Start(), made->Tokens, SyncOption(grammar, sync)));
  output.Stream = [made, run](std::ostream& out) {
    WriteRecoveryOutline(made->Check.Analysed, *run, made->Tokens, out, OutputLang());
  };
  return output;
}

}  // namespace

const Command kTreeCommand{
    "tree",
    "[--format outline|dot|svg | --json | --recover [--sync TOKENS]] GRAMMAR PROGRAM",
    "the parse tree of a program, the error tree too: an outline, Graphviz text or SVG",
    RunTree,
};

CommandOutput RunTree(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  const std::optional<Format> chosen = TakeFormat(rest);
  const std::optional<std::string> sync = TakeOption(rest, "--sync");
  const Arguments arguments = ParseArguments(rest, {"--json", "--recover"});
  if (chosen && arguments.Has("--json"))
    throw UsageError(
        Tr("--json and --format exclude each other", "--json と --format は同時に指定できません"));
  const bool recover = arguments.Has("--recover");
  // An explicit "--format outline" is allowed beside --recover because it names what is written
  // anyway; "--recover --format=svg" is refused.
  if (recover && (arguments.Has("--json") || (chosen && *chosen != Format::Outline))) {
    throw UsageError(
        Tr("--recover writes the outline only", "--recover で出力できるのはアウトラインだけです"));
  }
  if (sync && !recover) throw UsageError(SyncNeedsRecover());
  RequireOperands(arguments, {"GRAMMAR", "PROGRAM"});
  RequireStdinOnce(arguments.Operands);
  if (recover) return RunRecoveringTree(arguments, sync);
  // The check above has ruled out --json together with --format, so the order of this choice hides
  // no request.
  const Format format = arguments.Has("--json") ? Format::Json : chosen.value_or(Format::Outline);
  std::shared_ptr<const Analysis> made =
      AnalyseFiles(arguments.Operands[0], arguments.Operands[1],
                   {.Witnesses = false, .Findings = false, .Parse = ParseDepth::Tree});

  CommandOutput output;
  if (!made->HasRules()) {
    output.Err = NoRulesLine();
    // JSON goes on to the stream so that its reader still gets a document; the other formats end
    // with the message alone.
    if (format != Format::Json) return output;
  }
  output.Stream = [made, format](std::ostream& out) { WriteTree(*made, format, out); };
  return output;
}

}  // namespace Orvane::Cli
