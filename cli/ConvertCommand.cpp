#include "cli/ConvertCommand.h"

#include <memory>
#include <ostream>

#include "cli/Args.h"
#include "cli/Input.h"
#include "convert/Convert.h"
#include "text/Text.h"
#include "views/Json.h"

namespace Orvane::Cli {
namespace {

struct ConvertRun {
  std::vector<std::string> Messages;  // the message-box texts, in the order shown
  ConvertOutput Output;
};

// {"messages": [...], "list": [...], "result": "..."}, written in pieces of about a megabyte:
// the listing of a large grammar is hundreds of megabytes, and is not copied whole again.
void StreamJson(const ConvertRun& run, std::ostream& out) {
  std::string text;
  const auto flush = [&](bool always) {
    if (!always && text.size() < (1u << 20)) return;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    text.clear();
  };
  JsonWriter json(text);
  json.BeginObject();
  WriteConvertMembers(json, run.Messages, run.Output, [&] { flush(false); });
  json.EndObject();
  text += '\n';
  flush(true);
}

// The list items one a line, an empty line, then the result with LF line breaks.
std::string FormatText(const ConvertOutput& output) {
  std::string out = ReplaceAll(output.ListItems.Text, "\r\n", "\n");
  if (!out.empty()) out += '\n';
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

  auto run = std::make_shared<ConvertRun>();
  run->Output = Convert(grammarText, programText,
                        [&run](const std::string& text) { run->Messages.push_back(text); });
  CommandOutput output;
  if (arguments.Has("--json")) {
    output.Stream = [run](std::ostream& out) { StreamJson(*run, out); };
  } else {
    output.Err = FormatMessages(run->Messages);
    output.Out = FormatText(run->Output);
  }
  return output;
}

}  // namespace Orvane::Cli
