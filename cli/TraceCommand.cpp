#include "cli/TraceCommand.h"

#include <memory>

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Language.h"
#include "cli/ParseInput.h"
#include "views/Json.h"
#include "views/Trace.h"

namespace Orvane::Cli {
namespace {

void AppendRow(std::string& out, const TraceRow& row) {
  JsonWriter json(out);
  json.BeginObject();
  WriteTraceRowMembers(json, row);
  json.EndObject();
}

// {"rows": [ one row a line ], "steps": n, "accepted": b, "label": root label}, each row
// written as the driver takes its step.
void StreamJson(const ParseInput& input, std::ostream& out) {
  out << "{\"rows\": [";
  std::string line;
  TraceResult result;
  if (input.HasRules()) {
    result = TraceParse(
        input.Analysed, input.Start(), input.Tokens,
        [&](const TraceRow& row) {
          line.assign(row.Step == 1 ? "\n" : ",\n");
          AppendRow(line, row);
          out << line;
        },
        {}, OutputLang());
  }
  line.assign(result.Steps > 0 ? "\n], " : "], ");
  line += "\"steps\": ";
  line += std::to_string(result.Steps);
  line += ", \"accepted\": ";
  line += result.Accepted ? "true" : "false";
  line += ", \"label\": ";
  if (!result.Tree.Nodes.empty()) {
    AppendJsonString(line, NodeLabel(input.Analysed, result.Tree, 0));
  } else {
    line += "null";
  }
  if (!result.Hint.empty()) {
    line += ", \"hint\": ";
    AppendJsonString(line, result.Hint);
  }
  line += "}\n";
  out << line;
}

}  // namespace

const Command kTraceCommand{
    "trace",
    "[--json] GRAMMAR PROGRAM",
    "the LL(1) driver's run on a program, one row per step: stack, input, action",
    RunTrace,
};

CommandOutput RunTrace(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args, {"--json"});
  RequireOperands(arguments, {"GRAMMAR", "PROGRAM"});
  RequireStdinOnce(arguments.Operands);
  std::shared_ptr<const ParseInput> input =
      LoadParseInput(arguments.Operands[0], arguments.Operands[1]);

  CommandOutput output;
  if (!input->HasRules()) output.Err = NoRulesLine();
  if (arguments.Has("--json")) {
    output.Stream = [input](std::ostream& out) { StreamJson(*input, out); };
  } else if (input->HasRules()) {
    output.Stream = [input](std::ostream& out) {
      WriteTraceText(input->Analysed, input->Start(), input->Tokens, out, {}, OutputLang());
    };
  }
  return output;
}

}  // namespace Orvane::Cli
