// Grading against a grammar as a teacher writes one, at full speed: one input is a byte choosing
// the kind (any of the exercises' kinds), then a grammar text, NUL, an answer text, and for steps
// NUL and a program. Whatever the bytes, grading gives an item for each thing asked and each line
// written, each on an existing line of the answer (or none), every item that is not right says
// why, in both languages (one per input); the right answer made from the analysis scores full
// marks (graded on every input). An answer to a fix is only read, each unreadable line naming a
// line of it.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "exercise/Answer.h"
#include "exercise/Exercise.h"
#include "exercise/ExerciseMake.h"
#include "exercise/Grading.h"
#include "fuzz/FuzzSupport.h"
#include "grammar/Grammar.h"
#include "text/Text.h"
#include "views/ExerciseViews.h"

namespace Orvane {
namespace {

using Fuzz::Require;

size_t LineCount(std::string_view text) {
  size_t lines = 1;
  for (const char c : text) lines += c == '\n';
  return lines;
}

void CheckGrading(const Exercise& exercise, std::string_view answer) {
  // An answer to a fix is a grammar, only read here: grading it compares two languages, which
  // is the fix target's concern, over the grammars the exercises make.
  if (exercise.Kind == ExerciseKind::Fix) {
    const size_t lines = LineCount(answer);
    for (const AnswerEntry& entry : ReadGrammarAnswer(answer).Unreadable) {
      Require(entry.Line >= 1 && static_cast<size_t>(entry.Line) <= lines);
    }
    return;
  }
  // Graded in one language per input (Fuzz::LangOf), against the grammar analysed once.
  const Lang lang = Fuzz::LangOf(answer);
  const CheckReport analysed = AnalyseGrammar(exercise.Grammar);
  const Grading grading = GradeAnswer(exercise, analysed, answer);
  Require(grading.Total == grading.Items.size() && grading.Right <= grading.Total);
  const size_t lines = LineCount(answer);
  size_t right = 0;
  for (const GradedItem& item : grading.Items) {
    Require(!ItemName(item.Item).empty());
    Require(item.Line >= 0 && static_cast<size_t>(item.Line) <= lines);
    if (item.Says == Verdict::Right) {
      ++right;
    } else {
      const auto why = WhyLines(grading, item, lang);
      Require(!why.empty() && !why.front().empty());
    }
  }
  Require(right == grading.Right);
  Require(!GradingText(grading, lang).empty());
  // The right answer is right whole, where the notation can name every symbol: it reads a TAB
  // as a space, a CR that ends a line as the line's end ("nullable: S\r" names S), full-width
  // forms and CJK punctuation as ASCII and ε as "#", which symbols of a
  // grammar with such slips hold, lists names apart at spaces, which a left side may hold ("S ' :=
  // a"), names both the column of a "$" written on a right side and the end marker's "$", and
  // cannot tell its own punctuation inside a longer name ("M[E," as a nonterminal, "(]=" as a
  // terminal) from itself.
  for (const std::string& line : exercise.Grammar) {
    if (line.find_first_of("\t\r") != line.npos || line.find("\xE3\x80") != line.npos ||
        line.find("\xEF\xBC") != line.npos || line.find("\xEF\xBD") != line.npos ||
        line.find("\xCE\xB5") != line.npos) {
      return;
    }
  }
  // The symbols as the grading read them.
  const Grammar& grammar = analysed.Analysed;
  if (IndexOf("$", grammar.Terminals) >= 0) return;
  for (size_t row = 0; row < grammar.Rows(); ++row) {
    if (grammar.RowName(row).find_first_of(" [](),=:{}|") != std::string::npos) return;
  }
  for (size_t column = 0; column < grammar.EndColumn(); ++column) {
    const std::string& name = grammar.ColumnName(column);
    if (name.size() > 1 && name.find_first_of("[](),=:{}|") != std::string::npos) return;
  }
  const std::string key = RightAnswer(exercise, analysed);
  const Grading full = GradeAnswer(exercise, analysed, key);
  Require(full.AllRight());
}

}  // namespace
}  // namespace Orvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Orvane;
  if (size == 0 || size > 4096) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  Exercise exercise;
  // Every kind the exercises have, whatever their number.
  exercise.Kind = kExerciseKinds[data[0] % std::size(kExerciseKinds)];
  const auto texts = Fuzz::SplitInput(input);
  exercise.Grammar = SplitText(texts.Grammar, "\n");
  const auto rest = Fuzz::SplitInput(texts.Program);
  if (exercise.Kind == ExerciseKind::Steps) exercise.Program = std::string(rest.Program);
  CheckGrading(exercise, rest.Grammar);
  return 0;
}
