// The core for the web page, compiled to WebAssembly: each call takes the texts of the page's
// boxes and gives back one JSON text, made by the same code as the desktop's figures. The last
// analysis stays here, so that the page asks for the steps it shows, a window of rows at a time.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Convert.h"
#include "exercise/AnswerSlots.h"
#include "exercise/ExerciseMake.h"
#include "exercise/Grading.h"
#include "text/Json.h"
#include "text/Phrases.h"
#include "text/Text.h"
#include "views/Analysis.h"
#include "views/ExerciseForm.h"
#include "views/Generate.h"
#include "views/LinkJson.h"
#include "views/StudyIndex.h"
#include "views/StudyJson.h"
#include "views/TableCsv.h"
#include "views/TreeText.h"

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

// The last study as the views ask for it: its indexes, made once, and the language the views
// are written in, which a switch changes without analysing again. Its rows are written when
// they are asked for, a screenful at a time: the record of a large grammar is hundreds of
// megabytes.
struct Study {
  std::shared_ptr<const Analysis> Made;
  StudyIndex Index;
  Lang Language = Lang::En;
};
std::unique_ptr<Study> shown;

// The summary of the last study in its language (views/StudyJson.h).
std::string StudyReply() {
  std::string out;
  JsonWriter json(out);
  WriteStudyJson(json, *shown->Made, shown->Index, shown->Language);
  return out;
}

std::string reply;  // the text handed to the page, alive until the next call

const char* Reply(std::string text) {
  reply = std::move(text);
  return reply.c_str();
}

// An exercise for the page (views/ExerciseForm.h), or {"error"} for a request that cannot be met.
std::string ExerciseReply(const Exercise& exercise, Lang lang) {
  std::string out;
  JsonWriter json(out);
  WriteExerciseFormJson(json, exercise, lang);
  return out;
}

std::string ErrorReply(std::string_view error) {
  std::string out;
  JsonWriter json(out);
  WriteErrorJson(json, error);
  return out;
}

// The last grading of the exercises' worker, as facts, for a language switch to write again,
// with the slot each of its items goes in.
std::optional<Grading> lastGrading;
std::vector<int> lastAt;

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
  WriteSampleJson(json);
  return Reply(std::move(out));
}

// What the address's fragment opens (views/LinkJson.h): nothing, an exercise, the texts of a
// share link, or why not.
EMSCRIPTEN_KEEPALIVE const char* orvane_link(const char* fragment, int length) {
  return Reply(LinkJson(std::string_view(fragment, size_t(std::max(0, length)))));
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
  WritePressJson(json, messages, output);
  return Reply(std::move(out));
}

// The study views of a grammar and a program, in the language given ("ja" or "en"), the run
// recovering from errors when recover is not 0: what the page shows at once, and how many rows each
// view has (views/StudyJson.h). The views' rows come from orvane_slice, the steps from orvane_steps
// and the whole record, for the tests, from orvane_record; orvane_study_view writes them again in
// another language.
EMSCRIPTEN_KEEPALIVE const char* orvane_study(const char* grammar, int grammarLength,
                                              const char* program, int programLength,
                                              const char* langCode, int recover) {
  // The record this one replaces is dropped first, so that the two are never held at once: the
  // page asks this worker nothing meanwhile (another worker holds what the views show).
  shown.reset();
  last.reset();
  auto study = std::make_unique<Study>();
  // The witnesses of the conflicts are made when a cell's claims are shown: a grammar of ten
  // thousand rules has millions of claims, whose witnesses held at once are gigabytes, more
  // than a browser gives a worker.
  study->Made = Analyse(CoreText(grammar, grammarLength), CoreText(program, programLength),
                        {.StreamWitnesses = true, .Passes = true, .Recover = recover != 0});
  study->Index = IndexStudy(study->Made->Check);
  study->Language = LangOf(langCode);
  last = study->Made;
  shown = std::move(study);
  return Reply(StudyReply());
}

// The last study's summary as orvane_study gave it, in the language given, which the views of
// the last study speak from now on: a switch of language writes, it does not analyse.
EMSCRIPTEN_KEEPALIVE const char* orvane_study_view(const char* langCode) {
  if (!shown) return Reply("");
  shown->Language = LangOf(langCode);
  return Reply(StudyReply());
}

// The last study whole, in its language (views/StudyJson.h).
EMSCRIPTEN_KEEPALIVE const char* orvane_record() {
  if (!shown) return Reply("");
  std::string out;
  JsonWriter json(out);
  WriteStudyRecordJson(json, *shown->Made, shown->Index, shown->Language);
  return Reply(std::move(out));
}

// Rows [from, from + count) of a view of the last study, in its language, as JSON
// (WriteStudySliceJson); an unknown view, or none before a study, gives [].
EMSCRIPTEN_KEEPALIVE const char* orvane_slice(const char* view, int from, int count, int row,
                                              int colFrom, int colCount, int conflict) {
  std::string out;
  JsonWriter json(out);
  const std::optional<StudyView> named = ParseStudyView(view);
  if (!shown || !named) {
    json.BeginArray().EndArray();
    return Reply(std::move(out));
  }
  WriteStudySliceJson(json, *shown->Made, shown->Index,
                      {*named, from, count, row, colFrom, colCount, conflict}, shown->Language);
  return Reply(std::move(out));
}

// Rows [from, from + count) of the last study's steps, each a row of orvane-cli trace --json
// and the node the step works on: {"step", "kind", "depth", "stack", "remaining", "input",
// "action", "node"}.
EMSCRIPTEN_KEEPALIVE const char* orvane_steps(int from, int count, const char* langCode) {
  std::string out;
  JsonWriter json(out);
  if (last) {
    WriteStepRowsJson(json, *last, from, count, LangOf(langCode));
  } else {
    json.BeginArray().EndArray();
  }
  return Reply(std::move(out));
}

// The last study's tree as the SVG picture of orvane-cli tree --format svg, or "" without one:
// {"svg": "...", "order": [node of each group of the picture, breadth first]}.
EMSCRIPTEN_KEEPALIVE const char* orvane_svg() {
  std::string out;
  JsonWriter json(out);
  if (!last || !WriteTreePictureJson(json, *last)) return Reply("");
  return Reply(std::move(out));
}

// The last study's tree as the outline of orvane-cli tree --format outline, in the language
// given, or "" without one: a text of some bytes a node, which a tree too large for an SVG
// picture still gives.
EMSCRIPTEN_KEEPALIVE const char* orvane_outline(const char* langCode) {
  if (!last || last->Run.Parse.Tree.Nodes.empty()) return Reply("");
  std::ostringstream outline;
  WriteOutline(last->Check.Analysed, last->Run.Parse.Tree, outline, LangOf(langCode));
  return Reply(outline.str());
}

// The last study's grammar as a parser's source (views/Generate.h), in the target and style
// named: {"text", "marks": [line, from, to, kind, ...] (kind 0 keyword, 1 comment, 2 string,
// 3 number; from and to count UTF-16 units of the line, lines from 1), "cases": [line, row,
// grid column, rule's line, ...]}; a source too long to show gives its text and cases only.
EMSCRIPTEN_KEEPALIVE const char* orvane_code(const char* target, const char* style) {
  std::string out;
  JsonWriter json(out);
  if (!shown) {
    json.BeginObject().EndObject();
    return Reply(std::move(out));
  }
  CodeOptions options;
  options.Target = CodeTargetNamed(target).value_or(CodeTarget::C);
  options.Style = CodeStyleNamed(style).value_or(CodeStyle::Recursive);
  WriteCodeJson(json, *shown->Made, shown->Index, options);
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
  std::string out;
  JsonWriter json(out);
  if (!last || !WriteWhyJson(json, *last, kind, nonterminal, symbol, LangOf(langCode))) {
    return Reply("");
  }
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
    std::string out;
    JsonWriter json(out);
    WriteExerciseFileErrorJson(json, file, LangOf(langCode));
    return Reply(std::move(out));
  }
  Exercise exercise = *file.Read;
  MeasureExercise(exercise);
  return Reply(ExerciseReply(exercise, LangOf(langCode)));
}

// The values of an exercise's slots graded: the grading with its hints, the slot of each item
// and the answer they make (views/ExerciseForm.h); for fix the values are the grammar's text. A
// grading kept (keep not 0) is the one orvane_exercise_render writes again.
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
    ReadSlotValues(given, slots.size(), texts, checks);
    answer = ComposeAnswer(*exercise, slots, texts, checks, &lines);
  }
  Grading grading = GradeAnswer(*exercise, answer);
  std::vector<int> at = SlotsOfItems(slots, grading, lines);
  std::string out;
  JsonWriter json(out);
  WriteFormGradingJson(json, grading, at, LangOf(langCode), &answer);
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
  WriteFormGradingJson(json, *lastGrading, lastAt, LangOf(langCode));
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
  return Reply(SlotValuesText(slots, texts, checks));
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
  return Reply(SlotValuesText(slots, texts, checks));
}

// The length in bytes of the last reply, which may hold a NUL.
EMSCRIPTEN_KEEPALIVE int orvane_reply_size() { return static_cast<int>(reply.size()); }

}  // extern "C"
