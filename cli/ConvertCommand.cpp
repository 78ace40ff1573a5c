#include "cli/ConvertCommand.h"

#include "cli/Args.h"
#include "cli/Input.h"
#include "cli/Json.h"
#include "convert/Convert.h"
#include "text/Text.h"

namespace Orvane::Cli {
namespace {

struct ConvertRun {
  std::vector<std::string> Messages;  // the message-box texts, in the order shown
  ConvertOutput Output;
};

std::string FormatJson(const ConvertRun& run) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("messages").StringArray(run.Messages);
  json.Key("list").StringArray(run.Output.ListItems);
  json.Key("result").String(run.Output.ResultText);
  json.EndObject();
  out += '\n';
  return out;
}

// The list items one a line, an empty line, then the result with LF line breaks.
std::string FormatText(const ConvertOutput& output) {
  std::string out;
  for (const std::string& item : output.ListItems) out += item + '\n';
  out += '\n';
  out += ReplaceAll(output.ResultText, "\r\n", "\n");
  out += '\n';
  return out;
}

std::string FormatMessages(const std::vector<std::string>& messages) {
  std::string err;
  for (const std::string& message : messages) err += message + '\n';
  return err;
}

}  // namespace

const Command kConvertCommand{
    "convert",
    "[--json] GRAMMAR PROGRAM",
    "what one press of the convert button makes of two files (- reads standard input)",
    RunConvert,
};

CommandOutput RunConvert(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args, {"--json"});
  RequireOperands(arguments, {"GRAMMAR", "PROGRAM"});
  RequireStdinOnce(arguments.Operands);
  const std::string grammarText = LoadText(arguments.Operands[0]);
  const std::string programText = LoadText(arguments.Operands[1]);

  ConvertRun run;
  run.Output = Convert(grammarText, programText,
                       [&run](const std::string& text) { run.Messages.push_back(text); });
  CommandOutput output;
  if (arguments.Has("--json")) {
    output.Out = FormatJson(run);
  } else {
    output.Err = FormatMessages(run.Messages);
    output.Out = FormatText(run.Output);
  }
  return output;
}

}  // namespace Orvane::Cli
