#pragma once

#include <vector>

#include "cli/Command.h"
#include "cli/Json.h"
#include "grammar/Grammar.h"
#include "study/Conflicts.h"

namespace Orvane::Cli {

// orvane-cli table [--json] GRAMMAR: the parse table as a grid, and every conflict explained.
extern const Command kTableCommand;

CommandOutput RunTable(const std::vector<std::string>& args);

// The conflicts as a JSON array: each cell with the rule it kept and every claim in order, the
// first one the kept one; a losing claim also names its kind.
void WriteConflictsJson(JsonWriter& json, const Grammar& grammar,
                        const std::vector<CellConflict>& conflicts);

// Every rule as "A := x y", in reading order: the rules a witness's derivation indexes.
void WriteRulesJson(JsonWriter& json, const Grammar& grammar);

}  // namespace Orvane::Cli
