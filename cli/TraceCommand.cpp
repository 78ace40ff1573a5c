/*
 * Runs the trace command: it analyses the grammar, cuts the program into tokens and returns a
 * function that writes the driver's steps later, straight to the output stream.
 */
#include "cli/TraceCommand.h"

#include <memory>

#include "cli/Args.h"
#include "cli/GrammarFile.h"
#include "cli/Language.h"
#include "views/Json.h"
#include "views/Trace.h"

namespace Orvane::Cli {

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
  std::shared_ptr<const Analysis> made =
      AnalyseFiles(arguments.Operands[0], arguments.Operands[1],
                   {.Witnesses = false, .Findings = false, .Parse = ParseDepth::Tokens});

  CommandOutput output;
  if (!made->HasRules()) output.Err = NoRulesLine();
  if (arguments.Has("--json")) {
    // The lambda runs after this function has returned, so it captures the shared pointer by
    // value; that keeps the grammar and tokens alive until the trace is written. A reference to
    // made would dangle.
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
