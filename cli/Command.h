#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Cli {

// Exit statuses by kind.
inline constexpr int kExitRan = 0;      // the command ran, whatever the texts held
inline constexpr int kExitFinding = 1;  // the command ran and found what it checks for
inline constexpr int kExitFailure = 2;  // bad usage, an unreadable input, or output that failed

// What a command prints. It is built whole before anything is written, so that a failure never
// leaves half an output behind.
struct CommandOutput {
  std::string Out;  // standard output
  std::string Err;  // standard error: messages of the analysis, not failures
  int Status = kExitRan;
  // An output too large to hold (the trace of a million steps) is written by Stream after Out,
  // as it is made. Every input has been read and checked by then; only a failed write can cut it
  // short, and that ends the command with kExitFailure and one line on standard error.
  std::function<void(std::ostream&)> Stream = nullptr;
};

// One subcommand of orvane-cli. Run throws CliError for anything the user must mend.
struct Command {
  std::string_view Name;
  std::string_view Usage;    // the arguments after the name
  std::string_view Summary;  // one line for the help text
  CommandOutput (*Run)(const std::vector<std::string>& args);
};

}  // namespace Orvane::Cli
