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
#include "cli/Manual.h"

namespace Orvane::Cli {
namespace {

CommandOutput Dispatch(std::vector<std::string> args) {
  // The language of every text of the run, usage errors and help included: --lang wherever it
  // stands, else the locale the environment names.
  SetOutputLang(
      LangFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
  if (const auto lang = TakeOption(args, "--lang")) {
    const std::optional<Lang> chosen = ParseLang(*lang);
    if (!chosen) {
      throw UsageError(Tr("--lang: unknown language {1} (ja or en)",
                          "--lang: 言語 {1} には対応していません（ja か en）", {*lang}));
    }
    SetOutputLang(*chosen);
  }
  if (args.empty()) {
    throw UsageError(Tr("no command given (see orvane-cli --help)",
                        "コマンドが指定されていません（orvane-cli --help を参照）"));
  }
  if (args[0] == "--help" || args[0] == "-h") {
    if (args.size() > 1) {
      if (const Command* command = FindCommand(args[1])) {
        return {CommandHelp(*command, OutputLang()), {}, kExitRan};
      }
      throw UsageError(Tr("unknown command {1} (see orvane-cli --help)",
                          "{1} というコマンドはありません（orvane-cli --help を参照）", {args[1]}));
    }
    return {HelpText(OutputLang()), {}, kExitRan};
  }
  if (args[0] == "--version") return {VersionLine("orvane-cli") + "\n", {}, kExitRan};
  const Command* command = FindCommand(args[0]);
  if (!command) {
    throw UsageError(Tr("unknown command {1} (see orvane-cli --help)",
                        "{1} というコマンドはありません（orvane-cli --help を参照）", {args[0]}));
  }
  std::vector<std::string> rest(args.begin() + 1, args.end());
  // How every file of the run is read, whichever command reads it.
  SetInputEncoding(Encoding::Utf8);
  if (const auto encoding = TakeOption(rest, "--encoding")) {
    SetInputEncoding(ParseEncoding(*encoding));
  }
  if (AsksForHelp(rest)) return {CommandHelp(*command, OutputLang()), {}, kExitRan};
  try {
    return command->Run(rest);
  } catch (const UsageError& error) {
    throw UsageError(std::string(command->Name) + ": " + error.what() +
                     Tr("; {1}", "。{1}", {UsageLine(*command, OutputLang())}));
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

// Why a file could not be opened or read, in the run's language where the reason is a common one.
std::string ReasonOf(int error) {
  switch (error) {
    case ENOENT:
      return Tr("No such file or directory", "ファイルがありません");
    case EACCES:
      return Tr("Permission denied", "読み取りが許可されていません");
    case EISDIR:
      return Tr("Is a directory", "フォルダーです");
    default:
      return std::strerror(error);
  }
}

// A file that could not be read, said in the run's language.
std::string InputFailure(const InputError& error) {
  using Failure = InputError::Failure;
  const std::string name =
      error.Name == DisplayName(std::string(kStdinPath)) ? ShownName("-") : error.Name;
  switch (error.Why) {
    case Failure::Open:
      return Tr("cannot open {1}: {2}", "{1} を開けません（{2}）", {name, ReasonOf(error.Error)});
    case Failure::Read:
      return Tr("cannot read {1}: {2}", "{1} を読めません（{2}）", {name, ReasonOf(error.Error)});
    case Failure::NotUtf16:
      return Tr("{1}: not valid UTF-16", "{1}: UTF-16 として読めません", {name});
    case Failure::NotCp932:
      return Tr("{1}: not valid Shift_JIS (CP932)", "{1}: Shift_JIS（CP932）として読めません",
                {name});
    case Failure::NotUtf8: {
      const std::string offset = std::to_string(error.Offset);
      if (!error.LooksLikeShiftJis) {
        return Tr("{1}: invalid UTF-8 at byte offset {2}",
                  "{1}: {2} バイト目から UTF-8 として読めません", {name, offset});
      }
      return Tr(
          "{1}: invalid UTF-8 at byte offset {2}; it looks like Shift_JIS (CP932): read it "
          "with --encoding cp932",
          "{1}: {2} バイト目から UTF-8 として読めません。Shift_JIS（CP932）のようです。"
          "--encoding cp932 を付けて読んでください",
          {name, offset});
    }
  }
  return error.what();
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
    return Fail(InputFailure(error));
  } catch (const std::bad_alloc&) {
    return Fail(Tr("out of memory", "メモリが足りません"));
  }
  WriteAll(stderr, output.Err);
  if (!WriteAll(stdout, output.Out) || (output.Stream && !WriteStream(output.Stream))) {
    return Fail(Tr("cannot write standard output: {1}", "標準出力に書き込めません（{1}）",
                   {std::strerror(errno)}));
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
