/*
 * Answers the trace command by preparing the grammar and the program's tokens and choosing one of
 * four writers: plain or recovering, each as text or JSON. The analysis goes no deeper than
 * tokens; the chosen writer gets them through Stream and produces the rows when called. Each
 * streaming function holds shares of what it reads, so the data outlives RunTrace.
 */
#include "cli/TraceCommand.h"

#include <memory>
#include <optional>

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Language.h"
#include "cli/Recover.h"
#include "views/Json.h"
#include "views/Recovery.h"
#include "views/Trace.h"

namespace Orvane::Cli {

const Command kTraceCommand{
    "trace",
    "[--recover] [--sync TOKENS] [--json] GRAMMAR PROGRAM",
    "the LL(1) driver's run on a program, one row per step: stack, input, action",
    RunTrace,
};

CommandOutput RunTrace(const std::vector<std::string>& args) {
  std::vector<std::string> rest = args;
  const std::optional<std::string> sync = TakeOption(rest, "--sync");
  const Arguments arguments = ParseArguments(rest, {"--json", "--recover"});
  if (sync && !arguments.Has("--recover")) throw UsageError(SyncNeedsRecover());
  RequireOperands(arguments, {"GRAMMAR", "PROGRAM"});
  // Standard input can be read only once, so this comes before AnalyseFiles opens either operand.
  RequireStdinOnce(arguments.Operands);
  std::shared_ptr<const Analysis> made =
      AnalyseFiles(arguments.Operands[0], arguments.Operands[1],
                   {.Witnesses = false, .Findings = false, .Parse = ParseDepth::Tokens});

  CommandOutput output;
  // Without rules the JSON forms still stream a document, but the text forms leave Stream unset;
  // they ask for Start(), which needs a rule.
  if (!made->HasRules()) output.Err = NoRulesLine();
  if (arguments.Has("--recover")) {
    // Built here and not inside the stream, so that a bad name in --sync throws before any output
    // has been written.
    const auto table = std::make_shared<const SyncTable>(SyncOption(made->Check.Analysed, sync));
    if (arguments.Has("--json")) {
      output.Stream = [made, table](std::ostream& out) {
        StreamRecoveryTraceJson(made->Check.Analysed, made->Tokens, *table, OutputLang(), out);
      };
    } else if (made->HasRules()) {
      output.Stream = [made, table](std::ostream& out) {
        WriteRecoveryTraceText(made->Check.Analysed, made->Start(), made->Tokens, *table, out, {},
                               OutputLang());
      };
    }
  } else if (arguments.Has("--json")) {
    output.Stream = [made](std::ostream& out) {
      StreamTraceJson(made->Check.Analysed, made->Tokens, OutputLang(), out);
    };
  } else if (made->HasRules()) {
    output.Stream = [made](std::ostream& out) {
      WriteTraceText(made->Check.Analysed, made->Start(), made->Tokens, out, {}, OutputLang());
    };
  }
  return output;
}

}  // namespace Orvane::Cli
