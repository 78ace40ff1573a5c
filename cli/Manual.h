#pragma once

#include <string>
#include <string_view>

#include "cli/Command.h"
#include "text/Phrases.h"

namespace Orvane::Cli {

// The manual pages and the shell completion, made from the same list of commands and options as
// orvane-cli --help, so that what one names the others name too.
enum class ManualOf { Cli, Window };

// The page in roff (man(7)), dated date ("2026-12-25"), in English or Japanese.
std::string ManualPage(ManualOf which, Lang lang, std::string_view date);

// orvane-cli --help: the usage, how files and languages are read, and every command with what
// it does, in lang.
std::string HelpText(Lang lang);

// orvane-cli COMMAND --help, or orvane-cli --help COMMAND: the command's usage, what it does and
// each option its usage names, in lang.
std::string CommandHelp(const Command& command, Lang lang);

// "usage: orvane-cli check [--json] GRAMMAR...", in lang; the arguments as the usage names them.
std::string UsageLine(const Command& command, Lang lang);

// The bash completion of orvane-cli: commands, their options, the values of --lang, --encoding
// and --format, and file names for the operands.
std::string BashCompletion();

}  // namespace Orvane::Cli
