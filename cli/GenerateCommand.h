#pragma once

#include <vector>

#include "cli/Command.h"

namespace Orvane::Cli {

// orvane-cli generate --target c|python|java [--style recursive|table] [-o FILE] GRAMMAR: a
// parser of the grammar as one source file.
extern const Command kGenerateCommand;

CommandOutput RunGenerate(const std::vector<std::string>& args);

}  // namespace Orvane::Cli
