#pragma once

// An exercise and its grading as JSON and as a spreadsheet's rows: what orvane-cli exercise
// writes and the page reads.

#include <string>
#include <vector>

#include "exercise/Exercise.h"
#include "exercise/Grading.h"
#include "text/Json.h"

namespace Orvane {

// {"kind", "level", "seed", "grammar", "program", "measures", "questions"}: the grammar as its
// text, lines in LF; the program "" but for steps; the questions in the language given.
void WriteExerciseJson(JsonWriter& json, const Exercise& exercise, Lang lang);

// {"score", "total", "items": [{"item", "verdict", "expected", "given", "why"}]}: "score" is
// the right items, "why" the explanation's lines joined by LF; "note" when the grading has one.
void WriteGradingJson(JsonWriter& json, const Grading& grading);

// The header "file,score,total,wrong", then one row per file: its name, the score, the total
// and its items that are not right ("FIRST(E) wrong; step 3 missing"), each field as CsvField
// (views/TableCsv.h) writes it; lines end in CR LF, as
// spreadsheets write them, and the text starts with the UTF-8 byte-order mark that makes a
// Japanese spreadsheet program read it as UTF-8.
std::string CsvHeader();
std::string CsvRow(std::string_view file, const Grading& grading);

}  // namespace Orvane
