#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "grammar/Grammar.h"

namespace Orvane {

// Fills Table; every claim of a filled cell is reported as «M[A,a] で重複» and changes nothing.
void BuildTable(Grammar& grammar, const MessageSink& sink, const ClaimObserver& observer = {});

// One line per cell, row by row, each row's block closed by an empty line; lines end in CR LF.
std::string FormatTable(const Grammar& grammar);

}  // namespace Orvane
