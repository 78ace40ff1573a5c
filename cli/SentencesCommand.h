#pragma once

#include <string>
#include <vector>

#include "cli/Command.h"

namespace Orvane::Cli {

// orvane-cli sentences GRAMMAR [-n N] [--max-tokens L] [--seed S] [--from NT]: the shortest
// sentence of each nonterminal, then random sentences to try the grammar on.
extern const Command kSentencesCommand;

CommandOutput RunSentences(const std::vector<std::string>& args);

}  // namespace Orvane::Cli
