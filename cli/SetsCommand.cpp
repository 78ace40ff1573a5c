#include "cli/SetsCommand.h"

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Language.h"
#include "views/Json.h"
#include "views/Sets.h"

namespace Orvane::Cli {
const Command kSetsCommand{
    "sets",
    "[--json] GRAMMAR",
    "whether each nonterminal can vanish, and its FIRST and FOLLOW sets",
    RunSets,
};

CommandOutput RunSets(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args, {"--json"});
  RequireOperands(arguments, {"GRAMMAR"});
  const auto made =
      AnalyseFiles(arguments.Operands[0], {},
                   {.Witnesses = false, .Findings = false, .Parse = ParseDepth::None});
  const Grammar& grammar = made->Check.Analysed;
  CommandOutput output;
  if (grammar.Nonterminals.Empty()) output.Err = NoRulesLine();
  if (arguments.Has("--json")) {
    JsonWriter json(output.Out);
    WriteSetsJson(json, grammar);
    output.Out += '\n';
  } else if (!grammar.Nonterminals.Empty()) {
    output.Out = RenderSets(grammar, OutputLang());
  }
  return output;
}

}  // namespace Orvane::Cli
