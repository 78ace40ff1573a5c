#pragma once

#include "cli/Command.h"

namespace Orvane::Cli {

// orvane-cli tree [--format outline|dot|svg | --json] GRAMMAR PROGRAM: the parse tree, the
// error tree as well.
extern const Command kTreeCommand;

CommandOutput RunTree(const std::vector<std::string>& args);

}  // namespace Orvane::Cli
