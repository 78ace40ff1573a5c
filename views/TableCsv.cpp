/*
 * Builds the parse table as one CSV string, taking columns and cell texts from the same helpers as
 * the grid but leaving long cells whole.
 */
#include "views/TableCsv.h"

#include "text/Text.h"
#include "views/TableGrid.h"

namespace Orvane {

std::string CsvField(std::string_view text) {
  const bool formula =
      !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
  if (!formula && text.find_first_of(",\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  // Inner quotes are doubled: =a"b becomes "'=a""b", and a,b becomes "a,b" without the apostrophe.
  return std::string(formula ? "\"'" : "\"") + ReplaceAll(text, "\"", "\"\"") + "\"";
}

std::string TableCsv(const Grammar& grammar, Lang lang) {
  const std::vector<size_t> columns = GridColumns(grammar);
  std::string out = "\xEF\xBB\xBF";
  for (const size_t c : columns) {
    // The comma comes before each name, which leaves the header's first field empty above the row
    // names.
    out += ',';
    out += CsvField(grammar.ColumnName(c));
  }
  out += "\r\n";
  for (size_t r = 0; r < grammar.Table.Rows; ++r) {
    out += CsvField(grammar.RowName(r));
    for (const size_t c : columns) {
      out += ',';
      const std::int32_t cell = grammar.Table.At(r, c);
      if (cell != ParseTable::kNoRule) {
        out += CsvField(CellText(grammar, grammar.Rules[size_t(cell)], lang));
      }
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace Orvane
