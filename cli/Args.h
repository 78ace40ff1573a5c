#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Error.h"

namespace Orvane::Cli {

// Arguments that do not fit the command; the front end adds the command's usage.
struct UsageError : CliError {
  using CliError::CliError;
};

struct Arguments {
  std::vector<std::string> Options;   // the options given, such as "--json", in order
  std::vector<std::string> Operands;  // everything else, "-" included
  bool Has(std::string_view option) const;
};

// Sorts a command's arguments into options and operands. "--" ends the options; "-" alone is an
// operand. An option not in known is a UsageError.
Arguments ParseArguments(const std::vector<std::string>& args,
                         const std::vector<std::string_view>& known);

// Exactly one operand per name, else a UsageError naming what is missing or extra.
void RequireOperands(const Arguments& arguments, const std::vector<std::string_view>& names);

// Standard input can be read only once.
void RequireStdinOnce(const std::vector<std::string>& paths);

// Takes "NAME VALUE" and "NAME=VALUE" out of args (before a "--"), which ParseArguments
// cannot read; the last one given counts. A NAME without its value is a UsageError.
std::optional<std::string> TakeOption(std::vector<std::string>& args, std::string_view name);

// A whole number from 0 to limit, else a UsageError naming the option.
std::uint64_t NumberOption(const std::string& value, std::string_view name, std::uint64_t limit);

// "--help" or "-h" among the options.
bool AsksForHelp(const std::vector<std::string>& args);

}  // namespace Orvane::Cli
