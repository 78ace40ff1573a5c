#pragma once

#include "cli/Command.h"

namespace Orvane::Cli {

// orvane-cli why [--json] GRAMMAR nullable A | first A x | follow A x | cell A x: a shortest
// proof of the fact, or why it does not hold; exit status 1 when it does not.
extern const Command kWhyCommand;

CommandOutput RunWhy(const std::vector<std::string>& args);

}  // namespace Orvane::Cli
