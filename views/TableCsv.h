#pragma once

#include <string>
#include <string_view>

#include "grammar/Grammar.h"
#include "text/Phrases.h"

namespace Orvane {

// One field of a CSV file as a spreadsheet reads it back as text: quoted where a comma, a quote
// or a line break would cut it, and a field that a spreadsheet would take for a formula (one
// starting with "=", "+", "-", "@", a TAB or a CR) led by "'" and quoted.
std::string CsvField(std::string_view text);

// The parse table as CSV, UTF-8 with a byte order mark (without one, spreadsheets in Japanese
// read the file as Shift_JIS) and CR LF line ends: a header of the grid's columns, then a row per
// nonterminal, each cell its rule's right side as the grid shows it, or empty.
std::string TableCsv(const Grammar& grammar, Lang lang = Lang::En);

}  // namespace Orvane
