// orvane-cli: the batch command. Each subcommand reads its files, runs the core and hands back
// the whole output; this page picks the subcommand and writes what it made.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/Args.h"
#include "cli/Command.h"
#include "cli/Commands.h"
#include "cli/Input.h"
#include "cli/Language.h"

namespace Orvane::Cli {
namespace {

std::string CommandUsage(const Command& command) {
  return "usage: orvane-cli " + std::string(command.Name) + " " + std::string(command.Usage);
}

std::string Usage() {
  std::string text =
      "usage: orvane-cli COMMAND [--encoding utf-8|cp932] [--lang ja|en] [ARGS]\n"
      "       orvane-cli --help | --version\n\n"
      "Files are UTF-8, or UTF-16 with its byte-order mark; --encoding cp932 reads Shift_JIS.\n"
      "The study views speak Japanese or English: --lang, else LC_ALL, LC_MESSAGES or LANG.\n\n";
  for (const Command* command : AllCommands()) {
    text += "  " + std::string(command->Name) + " " + std::string(command->Usage) + "\n      " +
            std::string(command->Summary) + "\n";
  }
  return text;
}

CommandOutput Dispatch(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError("no command given (see orvane-cli --help)");
  if (args[0] == "--help" || args[0] == "-h") return {Usage(), {}, kExitRan};
  if (args[0] == "--version") return {VersionLine("orvane-cli") + "\n", {}, kExitRan};
  const Command* command = FindCommand(args[0]);
  if (!command) throw UsageError("unknown command " + args[0] + " (see orvane-cli --help)");
  std::vector<std::string> rest(args.begin() + 1, args.end());
  // How every file of the run is read, whichever command reads it.
  SetInputEncoding(Encoding::Utf8);
  if (const auto encoding = TakeOption(rest, "--encoding")) {
    SetInputEncoding(ParseEncoding(*encoding));
  }
  // The language of the study views: --lang, else the locale the environment names.
  SetOutputLang(
      LangFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
  if (const auto lang = TakeOption(rest, "--lang")) {
    const std::optional<Lang> chosen = ParseLang(*lang);
    if (!chosen) throw UsageError("--lang: unknown language " + *lang + " (ja or en)");
    SetOutputLang(*chosen);
  }
  if (AsksForHelp(rest)) {
    return {CommandUsage(*command) + "\n" + std::string(command->Summary) + "\n", {}, kExitRan};
  }
  try {
    return command->Run(rest);
  } catch (const UsageError& error) {
    throw UsageError(std::string(command->Name) + ": " + error.what() + "; " +
                     CommandUsage(*command));
  }
}

bool WriteAll(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

// std::cout shares the buffer of stdout while it stays synchronised with stdio.
bool WriteStream(const std::function<void(std::ostream&)>& stream) {
  stream(std::cout);
  std::cout.flush();
  return std::cout.good() && std::fflush(stdout) == 0;
}

int Fail(const std::string& line) {
  WriteAll(stderr, "orvane-cli: " + line + "\n");
  return kExitFailure;
}

int Main(const std::vector<std::string>& args) {
  CommandOutput output;
  try {
    output = Dispatch(args);
  } catch (const CliError& error) {
    return Fail(error.what());
  } catch (const InputError& error) {
    return Fail(error.what());
  } catch (const std::bad_alloc&) {
    return Fail("out of memory");
  }
  WriteAll(stderr, output.Err);
  if (!WriteAll(stdout, output.Out) || (output.Stream && !WriteStream(output.Stream))) {
    return Fail(std::string("cannot write standard output: ") + std::strerror(errno));
  }
  // Everything is written and flushed. The analysis of a large grammar is millions of small
  // blocks: the process ends without freeing them one by one, as the system takes it whole.
  std::_Exit(output.Status);
}

}  // namespace
}  // namespace Orvane::Cli

int main(int argc, char** argv) {
  return Orvane::Cli::Main(std::vector<std::string>(argv + 1, argv + argc));
}
