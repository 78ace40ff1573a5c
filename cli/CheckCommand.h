#pragma once

#include "cli/Command.h"

namespace Orvane::Cli {

// orvane-cli check [--json] GRAMMAR...: whether each grammar is LL(1), and what to fix.
extern const Command kCheckCommand;

CommandOutput RunCheck(const std::vector<std::string>& args);

}  // namespace Orvane::Cli
