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
  if (arguments.Operands.empty())
    throw UsageError(Tr("missing {1}", "{1} が指定されていません", {"GRAMMAR"}));
  RequireStdinOnce(arguments.Operands);
  // Every file is read before any is checked, so that a bad one leaves no output behind.
  std::vector<std::string> files;
  for (const std::string& path : arguments.Operands) files.push_back(LoadText(path));

  // Every grammar is analysed before anything is written, for the exit status; the text is
  // written as it is made, so that the report of a large grammar is never held whole.
  CommandOutput output;
  std::vector<std::shared_ptr<const Analysis>> reports;
  for (const std::string& file : files) {
    // The witnesses are made a batch at a time as the text is written, never all held.
    reports.push_back(Analyse(file, {}, {.StreamWitnesses = true, .Parse = ParseDepth::None}));
    if (!Passes(reports.back()->Check)) output.Status = kExitFinding;
  }
  const bool json = arguments.Has("--json");
  std::vector<std::string> names;
  for (const std::string& path : arguments.Operands) {
    names.push_back(json ? DisplayName(path) : ShownName(path));
  }
  output.Stream = [reports = std::move(reports), names = std::move(names),
                   json](std::ostream& out) {
    std::string text;
    const auto flush = [&](bool always) {
      if (!always && text.size() < (1u << 20)) return;
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      text.clear();
    };
    for (size_t i = 0; i < reports.size(); ++i) {
      const CheckReport& report = reports[i]->Check;
      const WitnessSearches* searches = reports[i]->Searches.get();
      if (json) {
        JsonWriter writer(text);
        WriteCheckJson(writer, names[i], report, OutputLang(), true, searches,
                       [&] { flush(false); });
        text += '\n';
      } else {
        RenderCheck(
            text, names[i], report, OutputLang(), [&] { flush(false); }, searches);
      }
      flush(true);
    }
  };
  return output;
}

}  // namespace Orvane::Cli
