#include "views/TableGrid.h"

#include "views/Columns.h"

namespace Orvane {

std::string CellText(const Rule& rule) {
  if (rule.Rhs.size() == 1 && rule.Rhs.front().empty()) return "(empty)";
  std::string text;
  for (const std::string& symbol : rule.Rhs) {
    if (!text.empty()) text += ' ';
    text += symbol;
  }
  return text;
}

std::string RenderTableGrid(const Grammar& grammar) {
  const size_t columns = static_cast<size_t>(grammar.Terminals.Count()) + 1;
  const int hashPos = IndexOf("#", grammar.Terminals);
  const size_t skipped = hashPos > 0 ? static_cast<size_t>(hashPos - 1) : columns;
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  for (size_t c = 0; c < columns; ++c) {
    if (c != skipped) rows[0].push_back(ColumnName(grammar, c));
  }
  for (size_t r = 0; r < grammar.Table.size(); ++r) {
    std::vector<std::string>& row = rows.emplace_back();
    row.push_back(grammar.Nonterminals.At(static_cast<int>(r) + 1));
    for (size_t c = 0; c < columns; ++c) {
      const Rule& cell = grammar.Table[r][c];
      if (c != skipped) row.push_back(cell.Lhs.empty() ? "" : CellText(cell));
    }
  }
  std::string text = AlignColumns(rows);
  if (skipped < columns) text += "(no # column: # is never a lookahead, so its cells stay empty)\n";
  return text;
}

std::string RenderConflicts(const Grammar& grammar, const std::vector<CellConflict>& conflicts) {
  if (conflicts.empty()) return "No conflicts.\n";
  std::string text =
      std::to_string(conflicts.size()) + (conflicts.size() == 1 ? " conflict:\n" : " conflicts:\n");
  for (const CellConflict& conflict : conflicts) {
    for (const std::string& line : ExplainConflict(grammar, conflict)) text += line + '\n';
  }
  return text;
}

}  // namespace Orvane
