#pragma once

#include <optional>
#include <string>

#include "grammar/Grammar.h"
#include "parse/Recovery.h"

namespace Orvane::Cli {

// The synchronizing sets of --recover: FOLLOW of each nonterminal, plus the terminals named in
// tokens (separated by spaces; "$" for the end marker) in every row. A name that is no terminal
// of the grammar is a UsageError.
SyncTable SyncOption(const Grammar& grammar, const std::optional<std::string>& tokens);

// The usage error of --sync without --recover.
std::string SyncNeedsRecover();

}  // namespace Orvane::Cli
