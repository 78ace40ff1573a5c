#pragma once

#include <vector>

#include "cli/Command.h"

namespace Orvane::Cli {

// orvane-cli table [--recover [--sync TOKENS]] [--json] GRAMMAR: the parse table as a grid, and every conflict explained.
extern const Command kTableCommand;

CommandOutput RunTable(const std::vector<std::string>& args);

}  // namespace Orvane::Cli
