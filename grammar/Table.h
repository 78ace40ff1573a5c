#pragma once

#include <functional>
#include <string>
#include <vector>

#include "grammar/Grammar.h"

namespace Orvane {

// One claim of a table cell by a rule, as BuildTable makes it.
struct TableClaim {
  size_t Row = 0;
  size_t Column = 0;
  size_t RuleIndex = 0;    // index into Grammar::Rules
  std::string Symbol;      // the member of FIRST or FOLLOW that made the claim
  bool ViaFollow = false;  // false: FIRST of the right side; true: FOLLOW of the left side
  bool Won = false;        // false: the cell was already filled and kept its rule
};
using ClaimObserver = std::function<void(const TableClaim&)>;

// Fills Table; every claim of a filled cell is reported as «M[A,a] で重複» and changes nothing.
void BuildTable(Grammar& grammar, const MessageSink& sink, const ClaimObserver& observer = {});

// One line per cell, row by row, each row's block closed by an empty line; lines end in CR LF.
std::string FormatTable(const Grammar& grammar);

// The listing cut at its line breaks, SplitText(FormatTable(grammar), "\r\n"), without making
// the whole text first. The same as long as no symbol holds CR LF, as none read from a text
// cut at CR LF does.
std::vector<std::string> ListingItems(const Grammar& grammar);

}  // namespace Orvane
