// Exercise files as a teacher writes them and the window, the page and the command line open
// them: one input is a file's text. Whatever the bytes, reading either refuses the file with a
// line within it and a message in both languages, or gives an exercise whose grammar has a rule
// headed by a nonterminal; that exercise is measured, written in the language the input draws,
// and read back as the same exercise with the same measures, and its questions are asked.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exercise/Exercise.h"
#include "exercise/ExerciseMake.h"
#include "fuzz/FuzzSupport.h"
#include "text/Text.h"

namespace Orvane {
namespace {

using Fuzz::Require;

bool SameMeasures(const Measures& a, const Measures& b) {
  return a.Nonterminals == b.Nonterminals && a.Rules == b.Rules && a.Nullable == b.Nullable &&
         a.FollowDepth == b.FollowDepth && a.Passes == b.Passes && a.Conflicts == b.Conflicts &&
         a.Tokens == b.Tokens;
}

void CheckFile(std::string_view text) {
  const ExerciseFile file = ReadExercise(text);
  const Lang lang = Fuzz::LangOf(text);
  if (!file.Read) {
    const size_t lines = SplitText(text, "\n").size();
    Require(file.Line >= 0 && static_cast<size_t>(file.Line) <= lines);
    Require(file.Says != Phrase::None && !file.Error.empty());
    Require(file.Error == Say(Lang::En, file.Says, file.Args));
    Require(!Say(lang, file.Says, file.Args).empty());
    return;
  }
  Exercise exercise = *file.Read;
  Require(!exercise.Grammar.empty());
  Require(exercise.Level >= kMinLevel && exercise.Level <= kMaxLevel);
  MeasureExercise(exercise);
  Require(exercise.Measured.Nonterminals >= 1 && exercise.Measured.Rules >= 1);
  Require(exercise.Measured.Passes >= 2);
  Require(!ExerciseQuestions(exercise, lang).empty());
  // Only a steps exercise has a program: the others' is neither asked nor written.
  const bool steps = exercise.Kind == ExerciseKind::Steps;
  if (!steps) exercise.Program.clear(), exercise.Measured.Tokens = 0;
  const std::string written = ExerciseText(exercise, lang);
  const ExerciseFile again = ReadExercise(written);
  Require(again.Read.has_value());
  Exercise back = *again.Read;
  Require(back.Kind == exercise.Kind && back.Level == exercise.Level &&
          back.Seed == exercise.Seed && back.Conflict == exercise.Conflict &&
          back.Reject == exercise.Reject && back.Grammar == exercise.Grammar);
  Require(back.Program == exercise.Program);
  MeasureExercise(back);
  Require(SameMeasures(back.Measured, exercise.Measured));
  // Written again, the text is the same: saving twice changes nothing.
  Require(ExerciseText(back, lang) == written);
}

}  // namespace
}  // namespace Orvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Orvane::CheckFile({reinterpret_cast<const char*>(data), size});
  return 0;
}
