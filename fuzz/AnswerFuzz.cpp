// The reading and grading of answers: the first byte picks an exercise's kind and level, the
// second its seed (1 to 256), the rest is the answer. Whatever the bytes, the grading counts its
// items, every item that is not right says why in both languages (one per input), an unreadable
// or extra one names a line of the answer, and what the answer's slots make of it reads back
// without an unreadable line; the right answer to each exercise scores full marks. An answer to a
// fix exercise is only read: grading it compares the two grammars' sentences, which takes as long
// as a hundred other gradings, and is the fix target's (this file built with ORVANE_FUZZ_FIX),
// where the first byte picks the fix exercise's level.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "exercise/Answer.h"
#include "exercise/AnswerSlots.h"
#include "exercise/ExerciseMake.h"
#include "exercise/Grading.h"
#include "fuzz/FuzzSupport.h"
#include "text/Text.h"
#include "views/ExerciseViews.h"

namespace Orvane {
namespace {

using Fuzz::Require;

// An exercise, its grammar analysed and its slots, made once for each pick and seed.
struct Made {
  Exercise Asked;
  CheckReport Key;
  std::vector<AnswerSlot> Slots;
};

#ifdef ORVANE_FUZZ_FIX
constexpr bool kFixTarget = true;
#else
constexpr bool kFixTarget = false;
#endif

const Made& ExerciseOf(std::uint8_t pick, std::uint8_t seed) {
  static std::map<int, Made> made;
  // Every kind the exercises have, whatever their number.
  constexpr int kinds = int(std::size(kExerciseKinds));
  const int kind = kFixTarget ? int(ExerciseKind::Fix) : int(kExerciseKinds[pick % kinds]);
  const int level = kMinLevel + (kFixTarget ? pick : pick / kinds) % kMaxLevel;
  const int key = (kind * 10 + level) * 256 + seed;
  auto at = made.find(key);
  if (at == made.end()) {
    const MadeExercise exercise =
        MakeExercise({ExerciseKind(kind), level, 1u + seed, ConflictWish::Unset, false});
    Require(exercise.Made.has_value());
    Made one{*exercise.Made, AnalyseGrammar(exercise.Made->Grammar), AnswerSlots(*exercise.Made)};
    // The right answer to it is right whole, and its slots hold it.
    Require(GradeAnswer(one.Asked, one.Key, RightAnswer(one.Asked, one.Key)).AllRight());
    at = made.emplace(key, std::move(one)).first;
  }
  return at->second;
}

void CheckGrading(const Made& made, std::string_view answer) {
  const Exercise& exercise = made.Asked;
  const int lines = int(SplitText(answer, "\n").size());
  if (exercise.Kind == ExerciseKind::Fix && !kFixTarget) {
    for (const AnswerEntry& entry : ReadGrammarAnswer(answer).Unreadable) {
      Require(entry.Line >= 1 && entry.Line <= lines);
    }
    return;
  }
  // Graded in one language per input (Fuzz::LangOf).
  const Lang lang = Fuzz::LangOf(answer);
  const Grading grading = GradeAnswer(exercise, made.Key, answer);
  Require(grading.Total == grading.Items.size() && grading.Right <= grading.Total);
  for (const GradedItem& item : grading.Items) {
    Require(!ItemName(item.Item).empty());
    if (item.Says != Verdict::Right) {
      const auto why = WhyLines(grading, item, lang);
      Require(!why.empty() && !why.front().empty());
    }
    if (item.Says == Verdict::Unreadable || item.Says == Verdict::Extra) {
      Require(item.Line >= 1 && item.Line <= lines);
    }
  }
  Require(!GradingText(grading, lang).empty());
  if (exercise.Kind == ExerciseKind::Fix) return;
  const std::vector<AnswerSlot>& slots = made.Slots;
  std::vector<std::string> texts;
  std::vector<bool> checks;
  FillSlots(exercise, made.Key, slots, std::string(answer), texts, checks);
  const Grading again =
      GradeAnswer(exercise, made.Key, ComposeAnswer(exercise, slots, texts, checks));
  Require(std::none_of(again.Items.begin(), again.Items.end(),
                       [](const GradedItem& item) { return item.Says == Verdict::Unreadable; }));
}

}  // namespace
}  // namespace Orvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  Orvane::CheckGrading(Orvane::ExerciseOf(data[0], data[1]),
                       {reinterpret_cast<const char*>(data) + 2, size - 2});
  return 0;
}
