#include "cli/CheckCommand.h"

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Input.h"
#include "cli/Json.h"
#include "cli/Language.h"
#include "cli/TableCommand.h"
#include "views/CheckText.h"

namespace Orvane::Cli {
namespace {

void WriteFindings(JsonWriter& json, const CheckReport& report) {
  json.BeginArray();
  for (const Finding& finding : report.Findings) {
    json.BeginObject();
    json.Key("level").String(finding.Level == Severity::Error ? "error" : "warning");
    json.Key("kind").String(finding.Kind);
    json.Key("line");
    if (finding.Line > 0) {
      json.Integer(finding.Line);
    } else {
      json.Null();
    }
    json.Key("text").String(FindingText(report, finding, OutputLang()));
    json.EndObject();
  }
  json.EndArray();
}

// One object on one line per file.
std::string FormatJson(const std::string& name, const CheckReport& report) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("file").String(name);
  json.Key("ll1").Bool(report.IsLL1());
  json.Key("summary").String(CheckSummary(name, report, OutputLang()));
  json.Key("rules");
  WriteRulesJson(json, report.Analysed);
  json.Key("conflicts");
  WriteConflictsJson(json, report.Analysed, report.Conflicts);
  json.Key("findings");
  WriteFindings(json, report);
  json.EndObject();
  out += '\n';
  return out;
}

bool Passes(const CheckReport& report) {
  return report.IsLL1() && report.Count(Severity::Error) == 0;
}

}  // namespace

const Command kCheckCommand{
    "check",
    "[--json] GRAMMAR...",
    "whether each grammar is LL(1), and in plain words what to fix (status 1 if any is not)",
    RunCheck,
};

CommandOutput RunCheck(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args, {"--json"});
  if (arguments.Operands.empty()) throw UsageError("missing GRAMMAR");
  RequireStdinOnce(arguments.Operands);
  // Every file is read before any is checked, so that a bad one leaves no output behind.
  std::vector<std::vector<std::string>> files;
  for (const std::string& path : arguments.Operands) files.push_back(GrammarLines(path));

  CommandOutput output;
  for (size_t i = 0; i < files.size(); ++i) {
    const CheckReport report = CheckGrammar(files[i]);
    const std::string name = DisplayName(arguments.Operands[i]);
    output.Out += arguments.Has("--json") ? FormatJson(name, report)
                                          : RenderCheck(name, report, OutputLang());
    if (!Passes(report)) output.Status = kExitFinding;
  }
  return output;
}

}  // namespace Orvane::Cli
