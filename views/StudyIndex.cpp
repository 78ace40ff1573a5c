/*
 * Derives lookup tables from a finished check report, so that later reads need only a binary
 * search or a clamped range. IndexStudy fills the three indexes, and their stored positions refer
 * back into that report, so they fit no other.
 */
#include "views/StudyIndex.h"

#include <algorithm>

#include "views/CheckText.h"
#include "views/TableGrid.h"

namespace Orvane {

CellConflicts::CellConflicts(const Grammar& grammar, const std::vector<CellConflict>& conflicts) {
  const size_t rows = grammar.Table.Rows;
  rowStart_.assign(rows + 1, 0);
  for (const CellConflict& c : conflicts) {
    if (c.Row < rows) ++rowStart_[c.Row + 1];
  }
  // Counts become start offsets: rows with 2, 0 and 1 conflicts turn {0, 2, 0, 1} into {0, 2, 2,
  // 3}.
  for (size_t r = 0; r < rows; ++r) rowStart_[r + 1] += rowStart_[r];
  byRow_.resize(rowStart_.back());
  std::vector<std::uint32_t> next(rowStart_.begin(), rowStart_.end() - 1);
  for (size_t c = 0; c < conflicts.size(); ++c) {
    // Skips what the count skipped, or the writes would overrun the rows.
    if (conflicts[c].Row >= rows) continue;
    byRow_[next[conflicts[c].Row]++] = {static_cast<std::uint32_t>(conflicts[c].Column),
                                        static_cast<std::int32_t>(c)};
  }
  for (size_t r = 0; r < rows; ++r) {
    std::sort(byRow_.begin() + rowStart_[r], byRow_.begin() + rowStart_[r + 1]);
  }
}

std::int32_t CellConflicts::At(size_t row, size_t column) const {
  // Also covers a default-made index, whose rowStart_ is empty.
  if (row + 1 >= rowStart_.size()) return -1;
  const auto begin = byRow_.begin() + rowStart_[row];
  const auto end = byRow_.begin() + rowStart_[row + 1];
  const auto column32 = static_cast<std::uint32_t>(column);
  const auto found = std::lower_bound(
      begin, end, column32, [](const auto& entry, std::uint32_t c) { return entry.first < c; });
  return found != end && found->first == column32 ? found->second : -1;
}

RowSlice SliceRows(std::int64_t from, std::int64_t count, size_t size) {
  const auto whole = static_cast<std::int64_t>(size);
  const std::int64_t begin = std::clamp<std::int64_t>(from, 0, whole);
  // The lower bound begin keeps a negative count empty; of 10 rows, from 8 count 5 gives [8, 10).
  const std::int64_t end = std::clamp<std::int64_t>(from + count, begin, whole);
  return {static_cast<size_t>(begin), static_cast<size_t>(end)};
}

StudyIndex IndexStudy(const CheckReport& report) {
  StudyIndex index;
  index.FindingOrder = FindingsByLine(report);
  index.Columns = GridColumns(report.Analysed);
  index.Conflicts = CellConflicts(report.Analysed, report.Conflicts);
  return index;
}

}  // namespace Orvane
