#include "cli/SetsCommand.h"

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Json.h"
#include "cli/Language.h"
#include "views/Sets.h"

namespace Orvane::Cli {
namespace {

void SetsByName(JsonWriter& json, const Grammar& grammar, const std::vector<SymbolSet>& sets) {
  json.BeginObject();
  for (size_t row = 0; row < sets.size(); ++row) {
    json.Key(grammar.RowName(row)).BeginArray();
    for (const SymbolId member : sets[row]) json.String(grammar.Name(member));
    json.EndArray();
  }
  json.EndObject();
}

std::string FormatJson(const Grammar& grammar) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("nonterminals").StringArray({grammar.Nonterminals.begin(), grammar.Nonterminals.end()});
  json.Key("terminals").StringArray({grammar.Terminals.begin(), grammar.Terminals.end()});
  json.Key("nullable").BeginArray();
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    if (grammar.Nullable[row]) json.String(grammar.RowName(row));
  }
  json.EndArray();
  json.Key("first");
  SetsByName(json, grammar, grammar.FirstSets);
  json.Key("follow");
  SetsByName(json, grammar, grammar.FollowSets);
  json.EndObject();
  out += '\n';
  return out;
}

}  // namespace

const Command kSetsCommand{
    "sets",
    "[--json] GRAMMAR",
    "whether each nonterminal can vanish, and its FIRST and FOLLOW sets",
    RunSets,
};

CommandOutput RunSets(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args, {"--json"});
  RequireOperands(arguments, {"GRAMMAR"});
  const Grammar grammar = BuildGrammarFile(arguments.Operands[0], nullptr);
  CommandOutput output;
  if (grammar.Nonterminals.Empty()) output.Err = NoRulesLine();
  if (arguments.Has("--json")) {
    output.Out = FormatJson(grammar);
  } else if (!grammar.Nonterminals.Empty()) {
    output.Out = RenderSets(grammar, OutputLang());
  }
  return output;
}

}  // namespace Orvane::Cli
