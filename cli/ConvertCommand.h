#pragma once

#include "cli/Command.h"

namespace Orvane::Cli {

// orvane-cli convert [--json] GRAMMAR PROGRAM: one press of the convert button on two files.
extern const Command kConvertCommand;

CommandOutput RunConvert(const std::vector<std::string>& args);

}  // namespace Orvane::Cli
