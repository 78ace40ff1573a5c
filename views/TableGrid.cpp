/*
 * Lays the parse table out as aligned plain text and puts its conflicts into words. The grid is
 * collected first as rows of strings, the header row in front, then aligned in one go, so column
 * widths come from finished cells. Each text passes through one WideCells per grid, which cuts
 * what is too wide and remembers it; its notes can only be written once every cell has been
 * fitted.
 */
#include "views/TableGrid.h"

#include <unordered_map>

#include "views/Columns.h"
#include "views/ConflictText.h"

namespace Orvane {

std::string CellText(const Grammar& grammar, const Rule& rule, Lang lang) {
  if (rule.Rhs.size() == 1 && rule.Rhs.front() == SymbolTable::kEmpty) {
    return Say(lang, Phrase::CellEmpty);
  }
  return JoinSymbols(grammar, rule.Rhs);
}

namespace {

// Cuts the cells that are too wide and keeps their whole texts for the notes: one symbol in many
// cells would otherwise widen every column of every row.
class WideCells {
 public:
  // A repeated text gets the number it had the first time, so one note serves all its cells. The
  // mark counts towards the width: "…[12]" takes 5 columns and leaves 27 for the text. A text of
  // exactly 32 columns stays whole.
  std::string Fit(std::string text) {
    if (DisplayWidth(text) <= kGridCellWidth) return text;
    auto [entry, isNew] = numbers_.try_emplace(text, notes_.size() + 1);
    if (isNew) notes_.push_back(text);
    const std::string mark = "…[" + std::to_string(entry->second) + "]";
    return CutToWidth(text, kGridCellWidth - DisplayWidth(mark)) + mark;
  }

  std::string Notes() const {
    std::string text;
    for (size_t i = 0; i < notes_.size(); ++i) {
      // Appended piece by piece: "[" + ... makes GCC 12 at -O3 warn (-Wrestrict).
      text += '[';
      text += std::to_string(i + 1);
      text += "] ";
      text += notes_[i];
      text += '\n';
    }
    return text;
  }

 private:
  std::unordered_map<std::string, size_t> numbers_;
  std::vector<std::string> notes_;
};

}  // namespace

std::vector<size_t> GridColumns(const Grammar& grammar) {
  const std::int32_t hash = grammar.Symbols.Column(SymbolTable::kHash);
  std::vector<size_t> columns;
  for (size_t c = 0; c < grammar.Table.Columns; ++c) {
    // Compared as signed numbers, so a negative hash matches no column and nothing is left out.
    if (static_cast<std::int32_t>(c) != hash) columns.push_back(c);
  }
  return columns;
}

std::string RenderTableGrid(const Grammar& grammar, Lang lang) {
  return RenderTableGrid(grammar, SyncTable{}, lang);
}

std::string RenderTableGrid(const Grammar& grammar, const SyncTable& sync, Lang lang) {
  const ParseTable& table = grammar.Table;
  const std::vector<size_t> columns = GridColumns(grammar);
  WideCells wide;
  // The header row starts with one blank cell, the corner above the row names.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  for (const size_t c : columns) rows[0].push_back(wide.Fit(grammar.ColumnName(c)));
  // Each rule's cell text once: a rule fills many cells.
  std::vector<std::string> cells(grammar.Rules.size());
  std::vector<std::uint8_t> made(grammar.Rules.size(), 0);
  for (size_t r = 0; r < table.Rows; ++r) {
    std::vector<std::string>& row = rows.emplace_back();
    row.push_back(wide.Fit(grammar.RowName(r)));
    for (const size_t c : columns) {
      const std::int32_t cell = table.At(r, c);
      if (cell == ParseTable::kNoRule) {
        // Cells is tested first, so At is not asked of a SyncTable without cells, as the overload
        // without sync passes it.
        row.emplace_back(!sync.Cells.empty() && sync.At(r, c) ? "synch" : "");
        continue;
      }
      const auto rule = static_cast<size_t>(cell);
      // Fitted here, not at each use, so the stored text already carries its mark. Notes are
      // therefore numbered by first appearance: headers, then row by row.
      if (!made[rule]) cells[rule] = wide.Fit(CellText(grammar, grammar.Rules[rule], lang));
      made[rule] = 1;
      row.push_back(cells[rule]);
    }
  }
  std::string text = AlignColumns(rows);
  if (columns.size() < table.Columns) {
    text += Say(lang, Phrase::GridNoHashColumn);
    text += '\n';
  }
  return text + wide.Notes();
}

std::string RenderConflicts(const Grammar& grammar, const std::vector<CellConflict>& conflicts,
                            Lang lang) {
  if (conflicts.empty()) return Say(lang, Phrase::NoConflicts) + '\n';
  std::string text = conflicts.size() == 1
                         ? Say(lang, Phrase::OneConflict)
                         : Say(lang, Phrase::ConflictCount, {std::to_string(conflicts.size())});
  text += '\n';
  for (const CellConflict& conflict : conflicts) {
    for (const std::string& line : ExplainConflict(grammar, conflict, lang)) text += line + '\n';
  }
  return text;
}

}  // namespace Orvane
