#pragma once

#include <string>
#include <vector>

#include "cli/Command.h"

namespace Orvane::Cli {

// orvane-cli fix [--steps] [--json] GRAMMAR: an equivalent grammar that is LL(1) where the
// standard transformations reach, and what is left.
extern const Command kFixCommand;

CommandOutput RunFix(const std::vector<std::string>& args);

}  // namespace Orvane::Cli
