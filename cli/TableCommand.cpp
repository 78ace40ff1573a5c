#include "cli/TableCommand.h"

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Language.h"
#include "study/Witness.h"
#include "views/TableGrid.h"

namespace Orvane::Cli {
namespace {

// Every cell, row by row: [row, column, rule or null].
void WriteCells(JsonWriter& json, const Grammar& grammar) {
  json.BeginArray();
  const ParseTable& table = grammar.Table;
  for (size_t row = 0; row < table.Rows; ++row) {
    for (size_t column = 0; column < table.Columns; ++column) {
      const std::int32_t cell = table.At(row, column);
      json.BeginArray().String(grammar.RowName(row)).String(grammar.ColumnName(column));
      if (cell == ParseTable::kNoRule) {
        json.Null();
      } else {
        json.String(RuleText(grammar, grammar.Rules[static_cast<size_t>(cell)]));
      }
      json.EndArray();
    }
  }
  json.EndArray();
}

std::string FormatJson(const Grammar& grammar, const std::vector<CellConflict>& conflicts) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("columns").BeginArray();
  for (size_t column = 0; column < grammar.EndColumn() + 1; ++column) {
    json.String(grammar.ColumnName(column));
  }
  json.EndArray();
  json.Key("rows").StringArray({grammar.Nonterminals.begin(), grammar.Nonterminals.end()});
  json.Key("rules");
  WriteRulesJson(json, grammar);
  json.Key("cells");
  WriteCells(json, grammar);
  json.Key("conflicts");
  WriteConflictsJson(json, grammar, conflicts);
  json.EndObject();
  out += '\n';
  return out;
}

// {"sentence": [tokens], "at": k, "derivation": [rule indices], "step": j}, or null.
void WriteWitness(JsonWriter& json, const Grammar& grammar, const Witness& witness) {
  if (!witness.Found) {
    json.Key("witness").Null();
    json.Key("why").String(WhyText(witness, OutputLang()));
    return;
  }
  json.Key("witness").BeginObject();
  json.Key("sentence").BeginArray();
  for (const SymbolId token : witness.Sentence) json.String(grammar.Name(token));
  json.EndArray();
  json.Key("at").Integer(static_cast<std::int64_t>(witness.At));
  json.Key("derivation").BeginArray();
  for (const size_t rule : witness.Derivation) json.Integer(static_cast<std::int64_t>(rule));
  json.EndArray();
  json.Key("step").Integer(static_cast<std::int64_t>(witness.Step));
  json.EndObject();
}

}  // namespace

void WriteRulesJson(JsonWriter& json, const Grammar& grammar) {
  json.BeginArray();
  for (const Rule& rule : grammar.Rules) json.String(RuleText(grammar, rule));
  json.EndArray();
}

void WriteConflictsJson(JsonWriter& json, const Grammar& grammar,
                        const std::vector<CellConflict>& conflicts) {
  json.BeginArray();
  for (const CellConflict& conflict : conflicts) {
    const TableClaim& kept = conflict.Claims.front();
    json.BeginObject();
    json.Key("cell").BeginArray();
    json.String(grammar.RowName(conflict.Row)).String(grammar.ColumnName(conflict.Column));
    json.EndArray();
    json.Key("kept").String(RuleText(grammar, grammar.Rules[kept.RuleIndex]));
    json.Key("claims").BeginArray();
    for (size_t k = 0; k < conflict.Claims.size(); ++k) {
      const TableClaim& claim = conflict.Claims[k];
      json.BeginObject();
      json.Key("rule").String(RuleText(grammar, grammar.Rules[claim.RuleIndex]));
      json.Key("index").Integer(static_cast<std::int64_t>(claim.RuleIndex));
      json.Key("via").String(claim.ViaFollow ? "follow" : "first");
      if (k > 0) json.Key("kind").String(KindName(KindOf(grammar, kept, claim)));
      if (k < conflict.Witnesses.size()) WriteWitness(json, grammar, conflict.Witnesses[k]);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
}

const Command kTableCommand{
    "table",
    "[--json] GRAMMAR",
    "the parse table as a grid, and every cell claimed twice explained",
    RunTable,
};

CommandOutput RunTable(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args, {"--json"});
  RequireOperands(arguments, {"GRAMMAR"});
  std::vector<CellConflict> conflicts;
  const Grammar grammar = BuildGrammarFile(arguments.Operands[0], &conflicts);
  CommandOutput output;
  if (grammar.Nonterminals.Empty()) output.Err = NoRulesLine();
  if (arguments.Has("--json")) {
    output.Out = FormatJson(grammar, conflicts);
  } else if (!grammar.Nonterminals.Empty()) {
    output.Out = RenderTableGrid(grammar, OutputLang()) + "\n" +
                 RenderConflicts(grammar, conflicts, OutputLang());
  }
  return output;
}

}  // namespace Orvane::Cli
