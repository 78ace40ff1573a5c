#pragma once

#include "cli/Command.h"

namespace Orvane::Cli {

// orvane-cli trace [--json] GRAMMAR PROGRAM: the driver's run, one row per step.
extern const Command kTraceCommand;

CommandOutput RunTrace(const std::vector<std::string>& args);

}  // namespace Orvane::Cli
