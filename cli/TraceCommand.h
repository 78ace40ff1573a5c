#pragma once

#include "cli/Command.h"

namespace Orvane::Cli {

// orvane-cli trace [--recover] [--sync TOKENS] [--json] GRAMMAR PROGRAM: the driver's run, one row
// per step; with --recover, every error of the program found in one run.
extern const Command kTraceCommand;

CommandOutput RunTrace(const std::vector<std::string>& args);

}  // namespace Orvane::Cli
