// The core for the web page, compiled to WebAssembly: each call takes the texts of the page's
// boxes and gives back one JSON text, made by the same code as the desktop's figures. The last
// analysis stays here, so that the page asks for the steps it shows, a window of rows at a time.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/Convert.h"
#include "parse/Render.h"
#include "parse/Token.h"
#include "study/AnswerSlots.h"
#include "study/Check.h"
#include "study/ExerciseMake.h"
#include "study/Grading.h"
#include "study/Hints.h"
#include "study/Proof.h"
#include "study/Witness.h"
#include "text/Json.h"
#include "text/Messages.h"
#include "text/Phrases.h"
#include "text/Text.h"
#include "views/Analysis.h"
#include "views/CheckText.h"
#include "views/ExerciseViews.h"
#include "views/Json.h"
#include "views/NodeStyles.h"
#include "views/Passes.h"
#include "views/ProofJson.h"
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
std::string reply;  // the text handed to the page, alive until the next call

const char* Reply(std::string text) {
  reply = std::move(text);
  return reply.c_str();
}

// What the page says of each conflict beside orvane-cli's record of it: its summary, and for
// each claim its reason, its kind and its witness in the language.
void ConflictTexts(JsonWriter& json, const CheckReport& report, Lang lang) {
  const Grammar& g = report.Analysed;
  json.BeginArray();
  for (const CellConflict& conflict : report.Conflicts) {
    json.BeginObject();
    json.Key("summary").String(SummariseConflict(g, conflict, lang));
    json.Key("claims").BeginArray();
    for (size_t k = 0; k < conflict.Claims.size(); ++k) {
      const TableClaim& claim = conflict.Claims[k];
      json.BeginObject();
      json.Key("reason").String(ClaimReason(g, claim, lang));
      if (k > 0)
        json.Key("kindText").String(KindText(KindOf(g, conflict.Claims.front(), claim), lang));
      if (k < conflict.Witnesses.size()) {
        json.Key("witness").String(WitnessText(g, claim, conflict.Witnesses[k], lang));
      }
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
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
  WriteExerciseJson(json, exercise, lang);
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

std::optional<Exercise> ReadExerciseText(const char* text, int length) {
  return ReadExercise(std::string_view(text, size_t(std::max(0, length)))).Read;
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

// The study views of a grammar and a program, in the language given ("ja" or "en"); the steps
// themselves come from orvane_steps.
EMSCRIPTEN_KEEPALIVE const char* orvane_study(const char* grammar, int grammarLength,
                                              const char* program, int programLength,
                                              const char* langCode) {
  const Lang lang = LangOf(langCode);
  std::shared_ptr<const Analysis> study =
      Analyse(CoreText(grammar, grammarLength), CoreText(program, programLength),
              {.Language = lang, .Passes = true});
  const Grammar& g = study->Check.Analysed;
  const bool hasRules = study->HasRules();
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("hasRules").Bool(hasRules);
  json.Key("noRules").String(kNoRulesMessage);
  json.Key("phrases");
  Phrases(json, lang);
  json.Key("legend");
  WriteLegendJson(json, lang);
  // The views as orvane-cli --json writes them; the table without its cells, which the grid
  // below holds as rule indices.
  json.Key("sets");
  WriteSetsJson(json, g);
  json.Key("table");
  WriteTableJson(json, g, study->Check.Conflicts, lang, false);
  json.Key("check");
  WriteCheckJson(json, "", study->Check, lang, false);
  json.Key("trace").BeginObject();
  const StepRun& run = study->Run;
  WriteTraceEndMembers(json, g, run.Tree, run.Steps.size(), run.Accepted, run.Hint, run.Error);
  json.EndObject();
  // What only the page shows: the grid without the "#" column, which is never a lookahead, each
  // rule's cell text and line, and the conflicts' texts.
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
  for (const int line : study->Check.RuleLines) json.Integer(line);
  json.EndArray();
  json.Key("conflictTexts");
  ConflictTexts(json, study->Check, lang);
  json.Key("treeNodes").Integer(static_cast<std::int64_t>(run.Tree.Nodes.size()));
  // The passes of sets --passes, and where a rejection stopped in words ("line 2, column 8: ...").
  json.Key("passesText").String(hasRules ? RenderPasses(g, study->Passes, lang) : "");
  json.Key("errorText").String(run.Error ? RejectionText(g, *run.Error, lang) : "");
  json.EndObject();
  last = std::move(study);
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
      json.BeginObject();
      WriteTraceRowMembers(json, row);
      json.Key("node").Integer(record.Kind == StepKind::Error ? 0 : record.Top);
      json.EndObject();
    }
  }
  json.EndArray();
  return Reply(std::move(out));
}

// The last study's tree as the SVG picture of orvane-cli tree --format svg, or "" without one:
// {"svg": "...", "order": [node of each group of the picture, breadth first]}.
EMSCRIPTEN_KEEPALIVE const char* orvane_svg() {
  if (!last || last->Run.Tree.Nodes.empty()) return Reply("");
  std::ostringstream svg;
  WriteSvg(last->Check.Analysed, last->Run.Tree, svg);
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("svg").String(svg.str());
  json.Key("order").BeginArray();
  for (const std::uint32_t node : BreadthFirst(last->Run.Tree)) json.Integer(node);
  json.EndArray();
  json.EndObject();
  return Reply(std::move(out));
}

// The last study's tree as the outline of orvane-cli tree --format outline, or "" without one:
// a text of some bytes a node, which a tree too large for an SVG picture still gives.
EMSCRIPTEN_KEEPALIVE const char* orvane_outline() {
  if (!last || last->Run.Tree.Nodes.empty()) return Reply("");
  std::ostringstream outline;
  WriteOutline(last->Check.Analysed, last->Run.Tree, outline);
  return Reply(outline.str());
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
    const auto rule = static_cast<size_t>(step.Rule);
    json.Integer(step.Rule >= 0 && rule < last->Check.RuleLines.size() ? last->Check.RuleLines[rule]
                                                                       : 0);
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
  if (!file.Read) return Reply(ErrorReply(file.Error));
  Exercise exercise = *file.Read;
  MeasureExercise(exercise);
  return Reply(ExerciseReply(exercise, LangOf(langCode)));
}

// The values of an exercise's slots graded: the grading's JSON (views/ExerciseViews.h) and the
// answer they make, as "answer"; for fix the values are the grammar's text.
EMSCRIPTEN_KEEPALIVE const char* orvane_exercise_grade(const char* text, int length,
                                                       const char* values, int valuesLength,
                                                       const char* langCode) {
  const auto exercise = ReadExerciseText(text, length);
  if (!exercise) return Reply(ErrorReply("not an exercise"));
  const std::string given(values, size_t(std::max(0, valuesLength)));
  std::string answer = given;
  if (exercise->Kind != ExerciseKind::Fix) {
    const std::vector<AnswerSlot> slots = AnswerSlots(*exercise);
    std::vector<std::string> texts;
    std::vector<bool> checks;
    SlotValues(given, slots.size(), texts, checks);
    answer = ComposeAnswer(*exercise, slots, texts, checks);
  }
  const Grading grading = GradeAnswer(*exercise, answer, LangOf(langCode));
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("grading");
  WriteGradingJson(json, grading);
  json.Key("answer").String(answer);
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

// The length in bytes of the last reply, which may hold a NUL.
EMSCRIPTEN_KEEPALIVE int orvane_reply_size() { return static_cast<int>(reply.size()); }

}  // extern "C"
