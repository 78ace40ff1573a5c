#pragma once

// The study views as the page pages through them: one analysis, its indexes (StudyIndex) and a
// language give every reply. The analysis is made once; a switch of language writes these again
// from the same record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Convert.h"
#include "text/Json.h"
#include "text/Phrases.h"
#include "views/Analysis.h"
#include "views/Generate.h"
#include "views/StudyIndex.h"

namespace Orvane {

// What the page shows at once and how many rows each view has: {"hasRules", "noRules",
// "phrases", "trace", "treeNodes", "legend", "errorText", "checkSummary", "ll1", "sets", "rows",
// "columns", "conflicts", "findings", "rowWidth", "cellWidth", "recovery"}; "recovery" is
// {"on", "count", "status", "errors": [{"token", "step", "line", "column", "length", "top",
// "action", "text"}]}, a recovering run's errors as orvane-cli trace --recover --json gives
// them, with the length of each one's token in code points for its mark.
void WriteStudyJson(JsonWriter& json, const Analysis& study, const StudyIndex& index, Lang lang);

// The record whole, as the views show it and orvane-cli --json writes it: "sets", "table"
// (without its cells, which "grid" holds as rule indices), "check", "trace", and what only the
// page shows: the grid without the "#" column, which is never a lookahead, each rule's cell text
// and line, the conflicts' texts, the passes and a recovering run's errors.
void WriteStudyRecordJson(JsonWriter& json, const Analysis& study, const StudyIndex& index,
                          Lang lang);

// The views whose rows are written a slice at a time.
enum class StudyView { Sets, Members, Grid, Claims, Findings, Passes };
// "sets", "members", "grid", "claims", "findings", "passes".
std::optional<StudyView> ParseStudyView(std::string_view name);

// A slice asked of a view: rows [From, From + Count); the row of the sets whose members, the
// columns [ColFrom, ColFrom + ColCount) of the grid, the conflict whose claims.
struct StudySlice {
  StudyView View = StudyView::Sets;
  std::int64_t From = 0, Count = 0;
  std::int64_t Row = -1;
  std::int64_t ColFrom = 0, ColCount = 0;
  std::int64_t Conflict = -1;
};

// The slice as JSON:
//   Sets      [{"name", "nullable", "first", "follow"}], each set cut after its 40th member
//   Members   {"count", "rows": [{"kind", "name", "symbol", "nullable" | "set"}]} of Row
//   Grid      {"columns": [names], "rows": [{"name", "cells": [[text, conflict or -1]]}]}; an
//             empty cell of a recovering run's synchronising set says "synch"
//   Claims    {"count", "summary", "line", "rows": [{"rule", "via", "line", "reason",
//             "kindText"?, "witness"?}]} of Conflict
//   Findings  the check's findings by line, as orvane-cli check --json writes them
//   Passes    the text of sets --passes, whole
void WriteStudySliceJson(JsonWriter& json, const Analysis& study, const StudyIndex& index,
                         const StudySlice& slice, Lang lang);

// Steps [from, from + count), each a row of orvane-cli trace --json and the node the step works
// on: [{"step", "kind", "depth", "stack", "remaining", "input", "action", "node"}]; a
// recovering run's rows say what it did ("recovers" on its errors, which work on the node they
// pop or skip before).
void WriteStepRowsJson(JsonWriter& json, const Analysis& study, std::int64_t from,
                       std::int64_t count, Lang lang);

// The tree as the SVG picture of orvane-cli tree --format svg: {"svg", "order": [node of each
// group of the picture, breadth first]}. Nothing for a record without a tree.
bool WriteTreePictureJson(JsonWriter& json, const Analysis& study);

// Why a figure holds, as orvane-cli why --json gives it, with "lines": the grammar's line of
// each step's rule (0 without one). The fact is named as why takes it: a kind ("nullable",
// "first", "follow", "cell"), a nonterminal and a terminal or "$"; a symbol that is no terminal
// of the grammar does not hold. Nothing without rules or for a name that is no nonterminal.
bool WriteWhyJson(JsonWriter& json, const Analysis& study, std::string_view kind,
                  std::string_view nonterminal, std::string_view symbol, Lang lang);

// The grammar's parser as source code (views/Generate.h), for a record with rules:
// {"text", "cases": [line, row, grid column, rule's line, ...], "marks": [line, from, to, kind,
// ...]} (kind 0 keyword, 1 comment, 2 string, 3 number; from and to count UTF-16 units of the
// line, lines from 1); a source too long to mark gives no marks. {} for a record without rules.
void WriteCodeJson(JsonWriter& json, const Analysis& study, const StudyIndex& index,
                   const CodeOptions& options);

// One press of the convert button as the page takes it: {"messages", "list", "result"}, as
// orvane-cli convert --json writes them, and "ran".
void WritePressJson(JsonWriter& json, const std::vector<std::string>& messages,
                    const ConvertOutput& output);

// The texts the window opens with, lines ended by LF as a text area holds them, and how to
// start in each language: {"grammar", "program", "intro": {"en", "ja"}}.
void WriteSampleJson(JsonWriter& json);

}  // namespace Orvane
