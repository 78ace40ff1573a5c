#pragma once

#include "cli/Command.h"

namespace Orvane::Cli {

// orvane-cli sets [--json] GRAMMAR: nullable, FIRST and FOLLOW of every nonterminal.
extern const Command kSetsCommand;

CommandOutput RunSets(const std::vector<std::string>& args);

}  // namespace Orvane::Cli
