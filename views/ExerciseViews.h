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
void WriteExerciseJson(JsonWriter& json, const Exercise& exercise, Lang lang,
                       AnswerForm form = AnswerForm::File);

// The verdict in the student's language.
std::string VerdictText(Verdict verdict, Lang lang);
// "nullable(E)", "FIRST(E)", "FOLLOW(E)", "M[E,id]", "LL(1)", "step 7", "accepted", "language",
// "line 3": the item as the JSON and the answer slots name it, in every language.
std::string ItemName(const ItemRef& item);
// The same for a person: an unreadable line's "line 3" in the student's language.
std::string ItemText(const ItemRef& item, Lang lang);
// The item's explanation, a line each, in the student's language.
std::vector<std::string> WhyLines(const Grading& grading, const GradedItem& item, Lang lang);
// The hints of an item, in the order they are shown: where to look (the definition, the rule),
// then the reasoning, then what the answer holds, and the answer itself last, saying so.
std::vector<std::string> HintLines(const Grading& grading, const GradedItem& item, Lang lang);
// How the grading was done, when it says more than the verdicts (fix); else "".
std::string NoteText(const Grading& grading, Lang lang);

// The grading for a person: one line per item that is not right, with its explanation under it,
// then the score.
std::string GradingText(const Grading& grading, Lang lang = Lang::En);

// {"score", "total", "items": [{"item", "verdict", "expected", "given", "why", "line"}]}:
// "score" is the right items, "item" its ItemName, "why" the explanation's lines joined by LF;
// "note" when the grading has one. Only "why" and "note" change with the language.
// With hints, each item's HintLines too, as "hints".
void WriteGradingJson(JsonWriter& json, const Grading& grading, Lang lang, bool hints = false);

// The header "file,score,total,wrong", then one row per file: its name, the score, the total
// and its items that are not right ("FIRST(E) wrong; step 3 missing"), each field as CsvField
// (views/TableCsv.h) writes it; lines end in CR LF, as
// spreadsheets write them, and the text starts with the UTF-8 byte-order mark that makes a
// Japanese spreadsheet program read it as UTF-8.
std::string CsvHeader();
std::string CsvRow(std::string_view file, const Grading& grading);

}  // namespace Orvane
