// The core for the web page, compiled to WebAssembly: each call takes the texts of the page's
// boxes and gives back one JSON text, made by the same code as the desktop's figures. The last
// analysis stays here, so that the page asks for the steps it shows, a window of rows at a time.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/Check.h"
#include "analysis/Witness.h"
#include "convert/Convert.h"
#include "exercise/AnswerSlots.h"
#include "exercise/ExerciseMake.h"
#include "exercise/Grading.h"
#include "parse/Render.h"
#include "parse/Token.h"
#include "proof/Proof.h"
#include "text/Json.h"
#include "text/Messages.h"
#include "text/Phrases.h"
#include "text/Text.h"
#include "views/Analysis.h"
#include "views/CheckText.h"
#include "views/ExerciseViews.h"
#include "views/Generate.h"
#include "views/Json.h"
#include "views/NodeStyles.h"
#include "views/Passes.h"
#include "views/ProofJson.h"
#include "views/Recovery.h"
#include "views/Sets.h"
#include "views/Steps.h"
#include "views/TableCsv.h"
#include "views/TableGrid.h"
#include "views/Trace.h"
#include "views/TreeModel.h"
#include "views/TreeSvg.h"
#include "views/TreeText.h"

#include <sstream>

namespace Orvane {
namespace {

// A box's text as the core reads it: every LF becomes CR LF (a text area ends lines in LF). The
// length comes with it, so that a NUL reaches the core as any other character does.
std::string CoreText(const char* text, int length) {
  return ReplaceAll(std::string_view(text, size_t(std::max(0, length))), "\n", "\r\n");
}

Lang LangOf(const char* code) { return ParseLang(code).value_or(Lang::En); }

// The last study analysis, which the steps, the picture and the CSV present.
std::shared_ptr<const Analysis> last;

// The last study as the views ask for it: in the language it was made in, with each conflict's
// index by its cell and the findings' order by line. Its rows are written when they are asked
// for, a screenful at a time: the record of a large grammar is hundreds of megabytes.
struct Study {
  std::shared_ptr<const Analysis> Made;
  Lang Language = Lang::En;
  std::unordered_map<std::uint64_t, size_t> ConflictAt;
  std::vector<size_t> FindingOrder;
};
std::unique_ptr<Study> shown;

std::uint64_t CellKey(size_t row, size_t column) { return std::uint64_t(row) << 32 | column; }

// The indices [from, from + count) that lie in [0, size).
std::vector<size_t> Range(int from, int count, size_t size) {
  std::vector<size_t> out;
  const std::int64_t end = std::min<std::int64_t>(std::int64_t(size), std::int64_t(from) + count);
  for (std::int64_t k = std::max(0, from); k < end; ++k) out.push_back(size_t(k));
  return out;
}

// Members of a set shown in a row of the sets before "…"; the whole set is a list of its own.
constexpr size_t kMembersInRow = 40;

std::string CutSet(const Grammar& g, const SymbolSet& set) {
  std::string out;
  for (size_t k = 0; k < set.Size() && k < kMembersInRow; ++k) {
    if (k > 0) out += ' ';
    out += g.Name(set[k]);
  }
  if (set.Size() > kMembersInRow) out += " \u2026 (" + std::to_string(set.Size()) + ")";
  return out;
}

// A grid column as wide as its longest text (in UTF-16 units, as the page counts), within
// bounds, judged by its first kWidthSample texts: the grid's geometry is known before any of
// its cells is drawn.
constexpr size_t kWidthSample = 5000;

std::int64_t ColumnWidth(const std::vector<std::string_view>& texts) {
  size_t widest = 3;
  for (size_t k = 0; k < texts.size() && k < kWidthSample; ++k) {
    size_t units = 0;
    for (const char c : texts[k]) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte & 0xC0) != 0x80) ++units;
      if (byte >= 0xF0) ++units;  // beyond the BMP: a surrogate pair
    }
    widest = std::max(widest, units);
  }
  return static_cast<std::int64_t>(std::min<size_t>(24, widest));
}
std::string reply;  // the text handed to the page, alive until the next call

const char* Reply(std::string text) {
  reply = std::move(text);
  return reply.c_str();
}

// What the page says of a claim beside orvane-cli's record of it: its reason, its kind (for a
// claim that loses) and its witness, in the language.
void ClaimTexts(JsonWriter& json, const CheckReport& report, const CellConflict& conflict, size_t k,
                Lang lang) {
  const Grammar& g = report.Analysed;
  const TableClaim& claim = conflict.Claims[k];
  json.Key("reason").String(ClaimReason(g, claim, lang));
  if (k > 0) json.Key("kindText").String(KindText(KindOf(g, conflict.Claims.front(), claim), lang));
  if (k < conflict.Witnesses.size()) {
    json.Key("witness").String(WitnessText(g, claim, conflict.Witnesses[k], lang));
  }
}

// A conflict's texts: {"summary", "claims": [{"reason", "kindText"?, "witness"?}]}.
void ConflictTexts(JsonWriter& json, const CheckReport& report, size_t index, Lang lang) {
  const CellConflict& conflict = report.Conflicts[index];
  json.BeginObject();
  json.Key("summary").String(SummariseConflict(report.Analysed, conflict, lang));
  json.Key("claims").BeginArray();
  for (size_t k = 0; k < conflict.Claims.size(); ++k) {
    json.BeginObject();
    ClaimTexts(json, report, conflict, k, lang);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

void Phrases(JsonWriter& json, Lang lang) {
  const struct {
    const char* key;
    Phrase phrase;
  } kHeads[] = {{"nonterminal", Phrase::SetsNonterminal},
                {"nullable", Phrase::SetsNullable},
                {"first", Phrase::SetsFirst},
                {"follow", Phrase::SetsFollow},
                {"step", Phrase::TraceStep},
                {"stack", Phrase::TraceStack},
                {"input", Phrase::TraceInput},
                {"action", Phrase::TraceAction},
                {"accepted", Phrase::Accepted},
                {"rejected", Phrase::Rejected},
                {"yes", Phrase::Yes},
                {"no", Phrase::No},
                {"hint", Phrase::HintMark},
                {"levelError", Phrase::LevelError},
                {"levelWarning", Phrase::LevelWarning}};
  json.BeginObject();
  for (const auto& head : kHeads) json.Key(head.key).String(Say(lang, head.phrase));
  json.EndObject();
}

// An exercise for the page: {"exercise": its JSON (views/ExerciseViews.h), "text": its file,
// "slots": [{"item", "check"}]}, or {"error"} for a request that cannot be met.
std::string ExerciseReply(const Exercise& exercise, Lang lang) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("exercise");
  WriteExerciseJson(json, exercise, lang, AnswerForm::Boxes);
  json.Key("text").String(ExerciseText(exercise, lang));
  json.Key("slots").BeginArray();
  for (const AnswerSlot& slot : AnswerSlots(exercise)) {
    json.BeginObject();
    json.Key("item").String(slot.Item);
    json.Key("check").Bool(slot.YesNo);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  return out;
}

std::string ErrorReply(const std::string& error) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("error").String(error);
  json.EndObject();
  return out;
}

// The values of a form's slots, one a line: a check box's "1" or "0", else the text.
void SlotValues(const std::string& values, size_t count, std::vector<std::string>& texts,
                std::vector<bool>& checks) {
  texts = SplitText(values, "\n");
  texts.resize(count);
  checks.clear();
  for (const std::string& value : texts) checks.push_back(value == "1");
}

// The last grading of the exercises' worker, as facts, for a language switch to write again,
// with the slot each of its items goes in.
std::optional<Grading> lastGrading;
std::vector<int> lastAt;

// {"grading": its JSON with each item's hints, "at": the slot of each item, -1 for none}.
void WriteGradingReply(JsonWriter& json, const Grading& grading, const std::vector<int>& at,
                       Lang lang) {
  json.Key("grading");
  WriteGradingJson(json, grading, lang, true);
  json.Key("at").BeginArray();
  for (const int slot : at) json.Integer(slot);
  json.EndArray();
}

std::optional<Exercise> ReadExerciseText(const char* text, int length) {
  return ReadExercise(std::string_view(text, size_t(std::max(0, length)))).Read;
}

// The code points of a UTF-8 text.
std::int64_t CodePoints(std::string_view text) {
  return std::count_if(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The errors of a recovering run, at most this many listed: each is a mark in the program box.
constexpr size_t kErrorsListed = 10000;

// {"on", "count", "status", "errors": [{"token", "step", "line", "column", "length", "top",
// "action", "text"}]}: a recovering run's errors as orvane-cli trace --recover --json gives them,
// with the length of each one's token in code points for its mark.
void RecoveryJson(JsonWriter& json, const Analysis& made, Lang lang) {
  const RecoveryRecord& recovery = made.Recovery;
  const Grammar& g = made.Check.Analysed;
  json.BeginObject();
  json.Key("on").Bool(recovery.On && made.HasRules());
  json.Key("count").Integer(static_cast<std::int64_t>(recovery.Errors.size()));
  json.Key("status").String(recovery.On && made.HasRules()
                                ? RecoveryStatusText(g, made.Tokens, recovery.Errors, lang)
                                : "");
  json.Key("errors").BeginArray();
  for (size_t e = 0; e < recovery.Errors.size() && e < kErrorsListed; ++e) {
    const RecoveryError& error = recovery.Errors[e];
    const bool end = size_t{error.Token} + 1 >= made.Tokens.size();
    json.BeginObject();
    json.Key("token").Integer(error.Token);
    json.Key("step").Integer(error.Step);
    json.Key("line").Integer(error.Line);
    json.Key("column").Integer(error.Column);
    json.Key("length").Integer(end ? 0 : CodePoints(made.Tokens[error.Token].Symbol));
    json.Key("top").String(g.Name(error.Top));
    json.Key("action").String(RecoveryActionName(error.Action));
    json.Key("text").String(RecoveryErrorText(g, made.Tokens, error, lang));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace
}  // namespace Orvane

using namespace Orvane;

extern "C" {

// The texts the window opens with, lines ended by LF as a text area holds them:
// {"grammar": "...", "program": "..."}.
EMSCRIPTEN_KEEPALIVE const char* orvane_sample() {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("grammar").String(ReplaceAll(kSampleGrammar, "\r\n", "\n"));
  json.Key("program").String(ReplaceAll(kSampleProgram, "\r\n", "\n"));
  json.EndObject();
  return Reply(std::move(out));
}

// One press of the convert button: {"messages": [...], "list": [...], "result": "..."}, as
// orvane-cli convert --json writes it, and "ran".
EMSCRIPTEN_KEEPALIVE const char* orvane_convert(const char* grammar, int grammarLength,
                                                const char* program, int programLength) {
  std::vector<std::string> messages;
  const ConvertOutput output =
      Convert(CoreText(grammar, grammarLength), CoreText(program, programLength),
              [&](const std::string& text) { messages.push_back(text); });
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  WriteConvertMembers(json, messages, output);
  json.Key("ran").Bool(output.Ran);
  json.EndObject();
  return Reply(std::move(out));
}

// The study views of a grammar and a program, in the language given ("ja" or "en"): what the
// page shows at once, and how many rows each view has. The views' rows come from orvane_slice,
// the steps from orvane_steps and the whole record, for the tests, from orvane_record.
EMSCRIPTEN_KEEPALIVE const char* orvane_study(const char* grammar, int grammarLength,
                                              const char* program, int programLength,
                                              const char* langCode, int recover) {
  const Lang lang = LangOf(langCode);
  // The record this one replaces is dropped first, so that the two are never held at once: the
  // page asks this worker nothing meanwhile (another worker holds what the views show).
  shown.reset();
  last.reset();
  auto study = std::make_unique<Study>();
  study->Made = Analyse(CoreText(grammar, grammarLength), CoreText(program, programLength),
                        {.Passes = true, .Recover = recover != 0});
  study->Language = lang;
  const Analysis& made = *study->Made;
  const Grammar& g = made.Check.Analysed;
  const CheckReport& check = made.Check;
  for (size_t k = 0; k < check.Conflicts.size(); ++k) {
    study->ConflictAt[CellKey(check.Conflicts[k].Row, check.Conflicts[k].Column)] = k;
  }
  // The findings by their lines, those without one last, each line's in the check's order.
  study->FindingOrder.resize(check.Findings.size());
  for (size_t k = 0; k < study->FindingOrder.size(); ++k) study->FindingOrder[k] = k;
  const auto lineOf = [&](size_t k) {
    const int line = check.Findings[k].Line;
    return line > 0 ? static_cast<std::uint32_t>(line) : UINT32_MAX;
  };
  std::stable_sort(study->FindingOrder.begin(), study->FindingOrder.end(),
                   [&](size_t a, size_t b) { return lineOf(a) < lineOf(b); });
  const std::vector<size_t> columns = GridColumns(g);
  std::vector<std::string_view> rowNames(g.Nonterminals.begin(), g.Nonterminals.end());
  std::vector<std::string_view> cellTexts;
  std::vector<std::string> cells;
  for (size_t r = 0; r < g.Rules.size() && r < kWidthSample; ++r) {
    cells.push_back(CellText(g, g.Rules[r], lang));
  }
  cellTexts.assign(cells.begin(), cells.end());
  std::vector<std::string_view> columnNames;
  for (size_t c = 0; c < columns.size() && c < kWidthSample; ++c) {
    columnNames.push_back(g.ColumnName(columns[c]));
  }
  const StepRun& run = made.Run;
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("hasRules").Bool(made.HasRules());
  json.Key("noRules").String(kNoRulesMessage);
  json.Key("phrases");
  Phrases(json, lang);
  json.Key("trace").BeginObject();
  WriteTraceEndMembers(json, g, run.Parse, lang);
  json.EndObject();
  json.Key("treeNodes").Integer(static_cast<std::int64_t>(run.Parse.Tree.Nodes.size()));
  json.Key("legend");
  WriteLegendJson(json, lang);
  json.Key("errorText").String(run.Parse.Error ? RejectionText(g, *run.Parse.Error, lang) : "");
  json.Key("checkSummary").String(CheckSummary("", check, lang));
  json.Key("ll1").Bool(check.IsLL1());
  json.Key("sets").Integer(static_cast<std::int64_t>(rowNames.size()));
  json.Key("rows").Integer(static_cast<std::int64_t>(rowNames.size()));
  json.Key("columns").Integer(static_cast<std::int64_t>(columns.size()));
  json.Key("conflicts").Integer(static_cast<std::int64_t>(check.Conflicts.size()));
  json.Key("findings").Integer(static_cast<std::int64_t>(check.Findings.size()));
  json.Key("rowWidth").Integer(ColumnWidth(rowNames));
  json.Key("cellWidth").Integer(std::max(ColumnWidth(columnNames), ColumnWidth(cellTexts)));
  json.Key("recovery");
  RecoveryJson(json, made, lang);
  json.EndObject();
  last = study->Made;
  shown = std::move(study);
  return Reply(std::move(out));
}

// The last study whole, as the views show it and orvane-cli --json writes it: "sets", "table"
// (without its cells, which "grid" holds as rule indices), "check", "trace", and what only the
// page shows: the grid without the "#" column, which is never a lookahead, each rule's cell text
// and line, the conflicts' texts, the passes and a recovering run's errors.
EMSCRIPTEN_KEEPALIVE const char* orvane_record() {
  if (!shown) return Reply("");
  const Analysis& study = *shown->Made;
  const Lang lang = shown->Language;
  const Grammar& g = study.Check.Analysed;
  const bool hasRules = study.HasRules();
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("hasRules").Bool(hasRules);
  json.Key("noRules").String(kNoRulesMessage);
  json.Key("phrases");
  Phrases(json, lang);
  json.Key("legend");
  WriteLegendJson(json, lang);
  json.Key("sets");
  WriteSetsJson(json, g);
  json.Key("table");
  WriteTableJson(json, g, study.Check.Conflicts, lang, false);
  json.Key("check");
  WriteCheckJson(json, "", study.Check, lang, false);
  json.Key("trace").BeginObject();
  const StepRun& run = study.Run;
  WriteTraceEndMembers(json, g, run.Parse, lang);
  json.EndObject();
  const std::vector<size_t> columns = GridColumns(g);
  json.Key("gridColumns").BeginArray();
  for (const size_t c : columns) json.String(g.ColumnName(c));
  json.EndArray();
  json.Key("grid").BeginArray();
  for (size_t r = 0; r < g.Table.Rows; ++r) {
    json.BeginArray();
    for (const size_t c : columns) json.Integer(g.Table.At(r, c));
    json.EndArray();
  }
  json.EndArray();
  json.Key("cellTexts").BeginArray();
  for (size_t r = 0; r < g.Rules.size(); ++r) json.String(CellText(g, g.Rules[r], lang));
  json.EndArray();
  json.Key("ruleLines").BeginArray();
  for (const Rule& rule : g.Rules) json.Integer(rule.Line);
  json.EndArray();
  json.Key("conflictTexts").BeginArray();
  for (size_t k = 0; k < study.Check.Conflicts.size(); ++k)
    ConflictTexts(json, study.Check, k, lang);
  json.EndArray();
  json.Key("treeNodes").Integer(static_cast<std::int64_t>(run.Parse.Tree.Nodes.size()));
  json.Key("passesText").String(hasRules ? RenderPasses(g, study.Passes, lang) : "");
  json.Key("errorText").String(run.Parse.Error ? RejectionText(g, *run.Parse.Error, lang) : "");
  json.Key("recovery");
  RecoveryJson(json, study, lang);
  json.EndObject();
  return Reply(std::move(out));
}

// Rows [from, from + count) of a view of the last study, as JSON (see the page's worker):
//   "sets"      [{"name", "nullable", "first", "follow"}], each set cut after kMembersInRow
//   "members"   {"count", "rows": [{"kind", "name", "symbol", "nullable" | "set"}]} of row
//   "grid"      {"columns": [names], "rows": [{"name", "cells": [[text, conflict or -1]]}]}, the
//               columns [colFrom, colFrom + colCount)
//   "claims"    {"count", "summary", "line", "rows": [{"rule", "via", "line", "reason",
//               "kindText"?, "witness"?}]} of the conflict given
//   "findings"  the check's findings by line, as orvane-cli check --json writes them
//   "passes"    the text of sets --passes, whole
EMSCRIPTEN_KEEPALIVE const char* orvane_slice(const char* view, int from, int count, int row,
                                              int colFrom, int colCount, int conflict) {
  const std::string_view name = view;
  std::string out;
  JsonWriter json(out);
  if (!shown) {
    json.BeginArray().EndArray();
    return Reply(std::move(out));
  }
  const Analysis& study = *shown->Made;
  const Lang lang = shown->Language;
  const CheckReport& check = study.Check;
  const Grammar& g = check.Analysed;
  const size_t rows = g.Rows();
  if (name == "sets") {
    json.BeginArray();
    for (const size_t k : Range(from, count, rows)) {
      json.BeginObject();
      json.Key("name").String(g.RowName(k));
      json.Key("nullable").Bool(g.Nullable[k]);
      json.Key("first").String(CutSet(g, g.FirstSets[k]));
      json.Key("follow").String(CutSet(g, g.FollowSets[k]));
      json.EndObject();
    }
    json.EndArray();
  } else if (name == "members") {
    json.BeginObject();
    if (row < 0 || size_t(row) >= rows) {
      json.Key("count").Integer(0);
      json.Key("rows").BeginArray().EndArray();
    } else {
      // Whether it can vanish, then FIRST's members, then FOLLOW's: each a fact to ask why of.
      const auto r = size_t(row);
      const SymbolSet& first = g.FirstSets[r];
      const SymbolSet& follow = g.FollowSets[r];
      const size_t all = 1 + first.Size() + follow.Size();
      json.Key("count").Integer(static_cast<std::int64_t>(all));
      json.Key("rows").BeginArray();
      for (const size_t k : Range(from, count, all)) {
        json.BeginObject();
        if (k == 0) {
          json.Key("kind").String("nullable").Key("name").String(g.RowName(r));
          json.Key("symbol").String("").Key("nullable").Bool(g.Nullable[r]);
        } else if (k <= first.Size()) {
          const std::string& symbol = g.Name(first[k - 1]);
          json.Key("kind").String(symbol == "#" ? "nullable" : "first");
          json.Key("name").String(g.RowName(r)).Key("symbol").String(symbol);
          json.Key("set").String("FIRST");
        } else {
          json.Key("kind").String("follow").Key("name").String(g.RowName(r));
          json.Key("symbol").String(g.Name(follow[k - 1 - first.Size()]));
          json.Key("set").String("FOLLOW");
        }
        json.EndObject();
      }
      json.EndArray();
    }
    json.EndObject();
  } else if (name == "grid") {
    const std::vector<size_t> columns = GridColumns(g);
    const std::vector<size_t> shownColumns = Range(colFrom, colCount, columns.size());
    json.BeginObject();
    json.Key("columns").BeginArray();
    for (const size_t c : shownColumns) json.String(g.ColumnName(columns[c]));
    json.EndArray();
    json.Key("rows").BeginArray();
    for (const size_t k : Range(from, count, g.Table.Rows)) {
      json.BeginObject();
      json.Key("name").String(g.RowName(k));
      json.Key("cells").BeginArray();
      for (const size_t c : shownColumns) {
        const std::int32_t rule = g.Table.At(k, columns[c]);
        const auto at = shown->ConflictAt.find(CellKey(k, columns[c]));
        json.BeginArray();
        const bool synch = rule < 0 && study.Recovery.On && study.Recovery.Sync.At(k, columns[c]);
        json.String(rule >= 0 ? CellText(g, g.Rules[size_t(rule)], lang) : synch ? "synch" : "");
        json.Integer(at == shown->ConflictAt.end() ? -1 : static_cast<std::int64_t>(at->second));
        json.EndArray();
      }
      json.EndArray();
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  } else if (name == "claims") {
    json.BeginObject();
    if (conflict < 0 || size_t(conflict) >= check.Conflicts.size()) {
      json.Key("count").Integer(0);
      json.Key("rows").BeginArray().EndArray();
    } else {
      const CellConflict& cell = check.Conflicts[size_t(conflict)];
      const auto lineOf = [&](const TableClaim& claim) {
        return g.RuleLine(std::int64_t(claim.RuleIndex));
      };
      int line = 0;
      for (const TableClaim& claim : cell.Claims) {
        if (lineOf(claim) > 0 && (line == 0 || lineOf(claim) < line)) line = lineOf(claim);
      }
      json.Key("count").Integer(static_cast<std::int64_t>(cell.Claims.size()));
      json.Key("summary").String(SummariseConflict(g, cell, lang));
      json.Key("line").Integer(line);
      json.Key("rows").BeginArray();
      for (const size_t k : Range(from, count, cell.Claims.size())) {
        const TableClaim& claim = cell.Claims[k];
        json.BeginObject();
        json.Key("rule").String(RuleText(g, g.Rules[claim.RuleIndex]));
        json.Key("via").String(claim.ViaFollow ? "follow" : "first");
        json.Key("line").Integer(lineOf(claim));
        ClaimTexts(json, check, cell, k, lang);
        json.EndObject();
      }
      json.EndArray();
    }
    json.EndObject();
  } else if (name == "findings") {
    json.BeginArray();
    for (const size_t k : Range(from, count, shown->FindingOrder.size())) {
      WriteFindingJson(json, check, check.Findings[shown->FindingOrder[k]], lang);
    }
    json.EndArray();
  } else if (name == "passes") {
    json.String(study.HasRules() ? RenderPasses(g, study.Passes, lang) : "");
  } else {
    json.BeginArray().EndArray();
  }
  return Reply(std::move(out));
}

// Rows [from, from + count) of the last study's steps, each a row of orvane-cli trace --json
// and the node the step works on: {"step", "kind", "depth", "stack", "remaining", "input",
// "action", "node"}.
EMSCRIPTEN_KEEPALIVE const char* orvane_steps(int from, int count, const char* langCode) {
  const Lang lang = LangOf(langCode);
  std::string out;
  JsonWriter json(out);
  json.BeginArray();
  if (last) {
    const Grammar& g = last->Check.Analysed;
    const StepRun& run = last->Run;
    TraceRow row;
    for (size_t k = size_t(std::max(0, from));
         k < run.Steps.size() && k < size_t(std::max(0, from)) + size_t(std::max(0, count)); ++k) {
      const StepRecord& record = run.Steps[k];
      StepRow(g, run, last->Tokens, k, row, {}, lang);
      const bool recovering = last->Recovery.On;
      if (recovering) row.Action = RecoveryStepText(g, run, last->Recovery, last->Tokens, k, lang);
      json.BeginObject();
      WriteTraceRowMembers(json, row);
      if (recovering) json.Key("recovers").Bool(record.Kind == StepKind::Error);
      // An error of a recovering run works on the node it pops or skips before.
      json.Key("node").Integer(record.Kind == StepKind::Error && !recovering ? 0 : record.Top);
      json.EndObject();
    }
  }
  json.EndArray();
  return Reply(std::move(out));
}

// The last study's tree as the SVG picture of orvane-cli tree --format svg, or "" without one:
// {"svg": "...", "order": [node of each group of the picture, breadth first]}.
EMSCRIPTEN_KEEPALIVE const char* orvane_svg() {
  if (!last || last->Run.Parse.Tree.Nodes.empty()) return Reply("");
  std::ostringstream svg;
  WriteSvg(last->Check.Analysed, last->Run.Parse.Tree, svg);
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("svg").String(svg.str());
  json.Key("order").BeginArray();
  for (const std::uint32_t node : BreadthFirst(last->Run.Parse.Tree)) json.Integer(node);
  json.EndArray();
  json.EndObject();
  return Reply(std::move(out));
}

// The last study's tree as the outline of orvane-cli tree --format outline, or "" without one:
// a text of some bytes a node, which a tree too large for an SVG picture still gives.
EMSCRIPTEN_KEEPALIVE const char* orvane_outline() {
  if (!last || last->Run.Parse.Tree.Nodes.empty()) return Reply("");
  std::ostringstream outline;
  WriteOutline(last->Check.Analysed, last->Run.Parse.Tree, outline);
  return Reply(outline.str());
}

// The last study's grammar as a parser's source (views/Generate.h), in the target and style
// named: {"text", "marks": [line, from, to, kind, ...] (kind 0 keyword, 1 comment, 2 string,
// 3 number; from and to count UTF-16 units of the line, lines from 1), "cases": [line, row,
// grid column, rule's line, ...]}; a source too long to show gives its text and cases only.
EMSCRIPTEN_KEEPALIVE const char* orvane_code(const char* target, const char* style) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  if (!shown || !shown->Made->HasRules()) {
    json.EndObject();
    return Reply(std::move(out));
  }
  const CheckReport& check = shown->Made->Check;
  const Grammar& g = check.Analysed;
  CodeOptions options;
  options.Target = CodeTargetNamed(target).value_or(CodeTarget::C);
  options.Style = CodeStyleNamed(style).value_or(CodeStyle::Recursive);
  const GeneratedCode code = GenerateParser(g, check.Conflicts, options);
  json.Key("text").String(code.Text);
  std::vector<std::int32_t> gridColumn(g.Table.Columns, -1);
  const std::vector<size_t> columns = GridColumns(g);
  for (size_t k = 0; k < columns.size(); ++k) gridColumn[columns[k]] = std::int32_t(k);
  json.Key("cases").BeginArray();
  for (const CodeCase& c : code.Cases) {
    json.Integer(std::int64_t(c.Line)).Integer(std::int64_t(c.Row));
    json.Integer(gridColumn[c.Column]).Integer(g.Rules[size_t(c.Rule)].Line);
  }
  json.EndArray();
  json.Key("marks").BeginArray();
  constexpr size_t kMarkedBytes = 4u << 20;
  if (code.Text.size() <= kMarkedBytes) {
    bool inComment = false;
    size_t start = 0;
    std::vector<std::int64_t> units;
    for (size_t line = 1; start < code.Text.size(); ++line) {
      size_t end = code.Text.find('\n', start);
      if (end == std::string::npos) end = code.Text.size();
      const std::string_view text(code.Text.data() + start, end - start);
      const std::vector<CodeMark> marks = MarkCodeLine(text, options.Target, inComment);
      if (!marks.empty()) {
        units.assign(text.size() + 1, 0);
        std::int64_t unit = 0;
        for (size_t i = 0; i < text.size(); ++i) {
          units[i] = unit;
          const auto c = static_cast<unsigned char>(text[i]);
          if ((c & 0xC0) != 0x80) unit += c >= 0xF0 ? 2 : 1;
        }
        units[text.size()] = unit;
        for (const CodeMark& mark : marks) {
          json.Integer(std::int64_t(line)).Integer(units[mark.Begin]).Integer(units[mark.End]);
          json.Integer(std::int64_t(mark.Kind));
        }
      }
      start = end + 1;
    }
  }
  json.EndArray();
  json.EndObject();
  return Reply(std::move(out));
}

// The last study's table as CSV (views/TableCsv.h), or "" without one.
EMSCRIPTEN_KEEPALIVE const char* orvane_table_csv(const char* langCode) {
  if (!last) return Reply("");
  return Reply(TableCsv(last->Check.Analysed, LangOf(langCode)));
}

// Why a figure of the last study holds, as orvane-cli why --json gives it, with "lines": the
// grammar's line of each step's rule (0 without one). The fact is named as why takes it: a kind
// ("nullable", "first", "follow", "cell"), a nonterminal and a terminal or "$"; a symbol that is
// no terminal of the grammar does not hold.
EMSCRIPTEN_KEEPALIVE const char* orvane_why(const char* kind, const char* nonterminal,
                                            const char* symbol, const char* langCode) {
  if (!last || !last->HasRules()) return Reply("");
  const Lang lang = LangOf(langCode);
  const Grammar& g = last->Check.Analysed;
  Fact fact;
  for (const FactKind k : {FactKind::Nullable, FactKind::First, FactKind::Follow, FactKind::Cell}) {
    if (FactKindName(k) == kind) fact.Kind = k;
  }
  const SymbolId row = g.Symbols.Find(nonterminal);
  if (row == SymbolTable::kNone || g.Symbols.Row(row) < 0) return Reply("");
  fact.Row = static_cast<size_t>(g.Symbols.Row(row));
  fact.Symbol = fact.Kind == FactKind::Nullable ? 0 : g.Symbols.Find(symbol);
  std::optional<Proof> proof;
  std::string text;
  if (fact.Kind != FactKind::Nullable &&
      (fact.Symbol == SymbolTable::kNone || !SymbolTable::IsTerminal(fact.Symbol))) {
    text = Say(lang, Phrase::WhyNotTerminal, {symbol}) + "\n";
  } else {
    proof = Prove(g, fact);
    text = proof ? ProofText(g, *proof, lang) : WhyNotText(g, fact, lang);
  }
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("fact");
  WriteFactJson(json, fact.Kind, nonterminal, symbol);
  WriteWhyMembers(json, g, proof, text);
  json.Key("lines").BeginArray();
  for (const ProofStep& step : proof ? proof->Steps : std::vector<ProofStep>{}) {
    json.Integer(g.RuleLine(step.Rule));
  }
  json.EndArray();
  json.EndObject();
  return Reply(std::move(out));
}

// An exercise made from its kind ("sets", ...), level and seed, in the language given.
EMSCRIPTEN_KEEPALIVE const char* orvane_exercise_new(const char* kind, int level, int seed,
                                                     const char* langCode) {
  const auto parsed = ParseExerciseKind(kind);
  if (!parsed) return Reply(ErrorReply("unknown kind"));
  const MadeExercise made =
      MakeExercise({*parsed, level, std::uint64_t(std::max(0, seed)), ConflictWish::Unset, false});
  if (!made.Made) return Reply(ErrorReply(made.Error));
  return Reply(ExerciseReply(*made.Made, LangOf(langCode)));
}

// An exercise's file read back, as orvane_exercise_new answers, or {"error"}.
EMSCRIPTEN_KEEPALIVE const char* orvane_exercise_open(const char* text, int length,
                                                      const char* langCode) {
  const ExerciseFile file = ReadExercise(std::string_view(text, size_t(std::max(0, length))));
  if (!file.Read) {
    const std::string error = Say(LangOf(langCode), file.Says, file.Args);
    return Reply(ErrorReply(
        file.Line > 0
            ? Say(LangOf(langCode), Phrase::ExLine, {std::to_string(file.Line)}) + ": " + error
            : error));
  }
  Exercise exercise = *file.Read;
  MeasureExercise(exercise);
  return Reply(ExerciseReply(exercise, LangOf(langCode)));
}

// The values of an exercise's slots graded: the grading's JSON (views/ExerciseViews.h) with its
// hints, the slot of each item as "at", and the answer they make, as "answer"; for fix the
// values are the grammar's text. A grading kept
// (keep not 0) is the one orvane_exercise_render writes again.
EMSCRIPTEN_KEEPALIVE const char* orvane_exercise_grade(const char* text, int length,
                                                       const char* values, int valuesLength,
                                                       const char* langCode, int keep) {
  const auto exercise = ReadExerciseText(text, length);
  if (!exercise) return Reply(ErrorReply("not an exercise"));
  const std::string given(values, size_t(std::max(0, valuesLength)));
  std::string answer = given;
  std::vector<AnswerSlot> slots;
  std::vector<int> lines;
  if (exercise->Kind != ExerciseKind::Fix) {
    slots = AnswerSlots(*exercise);
    std::vector<std::string> texts;
    std::vector<bool> checks;
    SlotValues(given, slots.size(), texts, checks);
    answer = ComposeAnswer(*exercise, slots, texts, checks, &lines);
  }
  Grading grading = GradeAnswer(*exercise, answer);
  std::vector<int> at = SlotsOfItems(slots, grading, lines);
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  WriteGradingReply(json, grading, at, LangOf(langCode));
  json.Key("answer").String(answer);
  json.EndObject();
  if (keep != 0) {
    lastGrading = std::move(grading);
    lastAt = std::move(at);
  }
  return Reply(std::move(out));
}

// The last grading written again in the language given, as orvane_exercise_grade answers but
// for "answer": nothing is graded again. {"error"} before any grading.
EMSCRIPTEN_KEEPALIVE const char* orvane_exercise_render(const char* langCode) {
  if (!lastGrading) return Reply(ErrorReply("nothing graded"));
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  WriteGradingReply(json, *lastGrading, lastAt, LangOf(langCode));
  json.EndObject();
  return Reply(std::move(out));
}

// An answer in the notation as the values of the exercise's slots, one a line (see
// orvane_exercise_grade); for fix the answer itself.
EMSCRIPTEN_KEEPALIVE const char* orvane_exercise_fill(const char* text, int length,
                                                      const char* answer, int answerLength) {
  const auto exercise = ReadExerciseText(text, length);
  if (!exercise) return Reply("");
  const std::string given(answer, size_t(std::max(0, answerLength)));
  if (exercise->Kind == ExerciseKind::Fix) return Reply(given);
  const std::vector<AnswerSlot> slots = AnswerSlots(*exercise);
  std::vector<std::string> texts;
  std::vector<bool> checks;
  FillSlots(*exercise, slots, given, texts, checks);
  std::string out;
  for (size_t r = 0; r < slots.size(); ++r) {
    out += (r > 0 ? "\n" : "") + (slots[r].YesNo ? std::string(checks[r] ? "1" : "0") : texts[r]);
  }
  return Reply(std::move(out));
}

// The right answer of an exercise as the values of its slots, as orvane_exercise_fill gives
// them; for fix the grammar itself.
EMSCRIPTEN_KEEPALIVE const char* orvane_exercise_solution(const char* text, int length) {
  const auto exercise = ReadExerciseText(text, length);
  if (!exercise) return Reply("");
  const std::string right = RightAnswer(*exercise);
  if (exercise->Kind == ExerciseKind::Fix) return Reply(right);
  const std::vector<AnswerSlot> slots = AnswerSlots(*exercise);
  std::vector<std::string> texts;
  std::vector<bool> checks;
  FillSlots(*exercise, slots, right, texts, checks);
  std::string out;
  for (size_t r = 0; r < slots.size(); ++r) {
    out += (r > 0 ? "\n" : "") + (slots[r].YesNo ? std::string(checks[r] ? "1" : "0") : texts[r]);
  }
  return Reply(std::move(out));
}

// The length in bytes of the last reply, which may hold a NUL.
EMSCRIPTEN_KEEPALIVE int orvane_reply_size() { return static_cast<int>(reply.size()); }

}  // extern "C"
