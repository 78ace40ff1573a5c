// The command line's arguments: one input is the arguments, NUL between them, after the program's
// name. Whatever they are, the command runs or refuses them with one line, its status one of the
// three, and its output, when it is JSON, one JSON value. The files it reads are a grammar, a
// program, an exercise and an answer made once in a folder of the run's own, the current one:
// an argument that names another place (one with a "/") names one of them instead, so that
// nothing outside the folder is read or written.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Args.h"
#include "cli/Command.h"
#include "cli/Commands.h"
#include "cli/Input.h"
#include "cli/Language.h"
#include "fuzz/Formats.h"
#include "fuzz/FuzzSupport.h"
#include "text/Input.h"
#include "text/Text.h"

namespace Orvane {
namespace {

using Fuzz::Require;

constexpr const char* kFiles[][2] = {
    {"g", "E := T E'\nE' := + T E' | #\nT := ( E ) | id\n"},
    {"p", "id + ( id\n"},
    {"x", "kind: sets\ngrammar:\n  S := a S | #\n"},
    {"a", "nullable: S\nFIRST(S) = { a # }\nFOLLOW(S) = { $ }\n"},
};

void MakeFiles() {
  for (const auto& [name, text] : kFiles) std::ofstream(name, std::ios::binary) << text;
}

void CheckArguments(std::string_view input) {
  std::vector<std::string> args = SplitText(input, std::string_view("\0", 1));
  if (args.size() > 12) return;
  size_t file = 0;
  for (std::string& arg : args) {
    if (arg.find('/') != std::string::npos) arg = kFiles[file++ % std::size(kFiles)][0];
  }
  // A command may write its output to one of the files (-o): each run starts from them whole.
  MakeFiles();
  bool json = false;
  for (const std::string& arg : args) json |= arg == "--json";
  Cli::CommandOutput output;
  bool refused = false;
  try {
    Cli::SetOutputLang(Lang::En);
    if (const auto lang = Cli::TakeOption(args, "--lang")) {
      if (const auto chosen = ParseLang(*lang)) Cli::SetOutputLang(*chosen);
    }
    if (args.empty()) return;
    const Cli::Command* command = Cli::FindCommand(args[0]);
    if (!command) return;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    Cli::SetInputEncoding(Encoding::Utf8);
    if (const auto encoding = Cli::TakeOption(rest, "--encoding")) {
      Cli::SetInputEncoding(Cli::ParseEncoding(*encoding));
    }
    // Standard input is never read: it is the fuzzer's.
    for (const std::string& arg : rest) {
      if (arg == "-") return;
    }
    output = command->Run(rest);
  } catch (const Cli::CliError& error) {
    refused = true;
    Require(std::string_view(error.what()).find('\n') == std::string_view::npos);
    Require(*error.what() != '\0');
  } catch (const InputError&) {
    refused = true;
  }
  if (refused) return;
  Require(output.Status == Cli::kExitRan || output.Status == Cli::kExitFinding ||
          output.Status == Cli::kExitFailure);
  std::string out = output.Out;
  if (output.Stream) {
    std::ostringstream streamed;
    output.Stream(streamed);
    out += streamed.str();
  }
  if (json && !out.empty() && out.front() != '\xEF') Require(Fuzz::IsJson(out));
}

}  // namespace
}  // namespace Orvane

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A folder of the run's own, the current one: what a command writes lands there. It goes when
  // the run ends.
  static std::string folder =
      (std::filesystem::temp_directory_path() / "orvane-fuzz-args-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) std::abort();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  Orvane::MakeFiles();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Orvane::CheckArguments({reinterpret_cast<const char*>(data), size});
  return 0;
}
