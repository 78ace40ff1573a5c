#pragma once

// The indexes every front end pages through, made once per analysis and in no language: the
// window's models and the page's rows read the same ones.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/Check.h"
#include "analysis/Conflicts.h"
#include "grammar/Grammar.h"

namespace Orvane {

// Each table cell's conflict, for a grid that asks cell by cell. Built in two passes over the
// conflicts (a hundred thousand of them are a moment's work); a look-up is a binary search in
// its row's conflicts.
class CellConflicts {
 public:
  CellConflicts() = default;
  CellConflicts(const Grammar& grammar, const std::vector<CellConflict>& conflicts);
  // The index of the conflict of the cell at a row and a table column, or -1.
  std::int32_t At(size_t row, size_t column) const;

 private:
  // The conflicts row by row: byRow_[rowStart_[r] .. rowStart_[r + 1]) holds row r's, as
  // (table column, conflict), ordered by column.
  std::vector<std::uint32_t> rowStart_;
  std::vector<std::pair<std::uint32_t, std::int32_t>> byRow_;
};

// Rows [Begin, End) of a view of Size rows.
struct RowSlice {
  size_t Begin = 0;
  size_t End = 0;
};
// The rows [from, from + count) that lie in [0, size); a negative from or count asks for none
// before 0.
RowSlice SliceRows(std::int64_t from, std::int64_t count, size_t size);

struct StudyIndex {
  std::vector<size_t> FindingOrder;  // the findings down the file (FindingsByLine)
  std::vector<size_t> Columns;       // the grid's table columns: all but "#"'s (GridColumns)
  CellConflicts Conflicts;           // each cell's conflict
};
StudyIndex IndexStudy(const CheckReport& report);

}  // namespace Orvane
