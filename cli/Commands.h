#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/Command.h"

namespace Orvane::Cli {

// Every subcommand, in the order of the help text. The help, the manual pages and the shell
// completion are all made from this list, so that none of them can name a command the others lack.
std::span<const Command* const> AllCommands();
const Command* FindCommand(std::string_view name);

// The options every command takes, before or after its own arguments.
struct GlobalOption {
  std::string_view Name;     // "--lang"
  std::string_view Value;    // "ja|en", or empty for a flag
  std::string_view Summary;  // one line for the manual
};
std::span<const GlobalOption> GlobalOptions();

// "orvane-cli 0.1.0", with the commit when built from a checkout: "orvane-cli 0.1.0
// (1a2b3c4d5e6f)".
std::string VersionLine(std::string_view program);

}  // namespace Orvane::Cli
