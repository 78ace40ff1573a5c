#pragma once

#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "study/Conflicts.h"

namespace Orvane::Cli {

// The lines of a grammar file as the grammar box holds them: read as LoadText reads, cut at
// CR LF, empty lines included.
std::vector<std::string> GrammarLines(const std::string& path);

// The grammar of a file, analysed as one press of the convert button analyses it; conflicts,
// when given, receives every cell claimed more than once. The message-box texts are dropped:
// the views say more than they do.
Grammar BuildGrammarFile(const std::string& path, std::vector<CellConflict>* conflicts);

// What a view shows for a grammar without rules: the window's message, on standard error.
std::string NoRulesLine();

}  // namespace Orvane::Cli
