#pragma once

#include <string>
#include <vector>

#include "grammar/Grammar.h"

namespace Orvane {

// Fills Table; every claim of a filled cell is reported as «M[A,a] で重複» and changes nothing.
void BuildTable(Grammar& grammar, const MessageSink& sink, const ClaimObserver& observer = {});

// One line per cell, row by row, each row's block closed by an empty line; lines end in CR LF.
std::string FormatTable(const Grammar& grammar);

// The listing cut at its line breaks, SplitText(FormatTable(grammar), "\r\n"), without making
// the whole text first. The same as long as no symbol holds CR LF, as none read from a text
// cut at CR LF does.
std::vector<std::string> ListingItems(const Grammar& grammar);

}  // namespace Orvane
