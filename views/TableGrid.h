#pragma once

#include <string>
#include <vector>

#include "analysis/Conflicts.h"
#include "grammar/Grammar.h"
#include "parse/Recovery.h"

namespace Orvane {

// The right side as a cell shows it: "T E'", "#"; an empty alternative shows as "(empty)".
std::string CellText(const Grammar& grammar, const Rule& rule, Lang lang = Lang::En);

// The table's columns as the grid shows them, in order: every terminal and "$", but not "#",
// which is never a lookahead.
std::vector<size_t> GridColumns(const Grammar& grammar);

// No cell of the grid is wider than this; a longer one is cut and given whole under the grid.
inline constexpr size_t kGridCellWidth = 32;

// The parse table as a grid: one row per nonterminal, one column per terminal and a last one
// for "$", each cell its rule's right side or blank. The "#" column is left out, with a note:
// "#" is never a lookahead, so that column is always blank. A cell wider than kGridCellWidth
// ends in "…[n]", and note n under the grid gives it whole, once for every text cut.
std::string RenderTableGrid(const Grammar& grammar, Lang lang = Lang::En);
// The same with "synch" in the empty cells that sync marks, as textbooks print the table for
// panic-mode recovery.
std::string RenderTableGrid(const Grammar& grammar, const SyncTable& sync, Lang lang = Lang::En);

// Every conflict in plain words, or a line saying there is none.
std::string RenderConflicts(const Grammar& grammar, const std::vector<CellConflict>& conflicts,
                            Lang lang = Lang::En);

}  // namespace Orvane
