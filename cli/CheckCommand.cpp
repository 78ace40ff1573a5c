#include "cli/CheckCommand.h"

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Input.h"
#include "cli/Language.h"
#include "views/CheckText.h"
#include "views/Json.h"

namespace Orvane::Cli {
namespace {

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
  std::vector<std::string> files;
  for (const std::string& path : arguments.Operands) files.push_back(LoadText(path));

  CommandOutput output;
  for (size_t i = 0; i < files.size(); ++i) {
    const auto made = Analyse(files[i], {}, {.Language = OutputLang(), .Parse = ParseDepth::None});
    const CheckReport& report = made->Check;
    const std::string name = DisplayName(arguments.Operands[i]);
    if (arguments.Has("--json")) {
      JsonWriter json(output.Out);
      WriteCheckJson(json, name, report, OutputLang());
      output.Out += '\n';
    } else {
      output.Out += RenderCheck(name, report, OutputLang());
    }
    if (!Passes(report)) output.Status = kExitFinding;
  }
  return output;
}

}  // namespace Orvane::Cli
