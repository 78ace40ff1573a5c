#include "cli/TableCommand.h"

#include "cli/Args.h"
#include "cli/GrammarFile.h"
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
  json.Key("cells");
  WriteCells(json, grammar);
  json.Key("conflicts");
  WriteConflictsJson(json, grammar, conflicts);
  json.EndObject();
  out += '\n';
  return out;
}

}  // namespace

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
    for (const TableClaim& claim : conflict.Claims) {
      json.BeginObject();
      json.Key("rule").String(RuleText(grammar, grammar.Rules[claim.RuleIndex]));
      json.Key("via").String(claim.ViaFollow ? "follow" : "first");
      if (&claim != &kept) json.Key("kind").String(KindName(KindOf(grammar, kept, claim)));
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
    output.Out = RenderTableGrid(grammar) + "\n" + RenderConflicts(grammar, conflicts);
  }
  return output;
}

}  // namespace Orvane::Cli
