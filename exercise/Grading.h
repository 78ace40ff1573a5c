#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/Exercise.h"
#include "text/Phrases.h"

namespace Orvane {

enum class Verdict { Right, Wrong, Missing, Extra, Unreadable };

// "right", "wrong", "missing", "extra", "unreadable", as the JSON names them.
std::string_view VerdictName(Verdict verdict);
std::string VerdictText(Verdict verdict, Lang lang);

// One thing asked of the student, or one line the student wrote that answers nothing asked.
struct GradedItem {
  std::string Item;  // "nullable(E)", "FIRST(E)", "FOLLOW(E)", "M[E,id]", "LL(1)", "step 7",
                     // "accepted", "language"; "line 3" for an unreadable line
  Verdict Says = Verdict::Right;
  std::string Expected;  // the right entry's value in the notation; "" for an extra one
  std::string Given;     // the value as written; "" for a missing one
  // For every verdict but right: what is wrong, each reason a step, the first one the whole
  // verdict in a line; a hint shows the next.
  std::vector<std::string> Why;
  int Line = 0;  // the answer's line, from 1; 0 for a missing entry
};

// A graded answer. Items come in the exercise's order, then what was written but not asked and
// the unreadable lines, by line. Right counts the right items, Total all items.
struct Grading {
  std::vector<GradedItem> Items;
  size_t Right = 0;
  size_t Total = 0;
  std::string Note;  // how the grading was done, when it says more than the verdicts (fix)
  bool AllRight() const { return Right == Total; }
};

// Grades an answer, UTF-8 text in the notation of the exercise's kind. Nothing the answer holds
// can make it fail; an exercise whose grammar has no rule grades every entry as extra.
Grading GradeAnswer(const Exercise& exercise, std::string_view answer, Lang lang = Lang::En);
// The same against the exercise's grammar as AnalyseGrammar(exercise.Grammar) gave it, for a
// caller that grades many answers to one exercise.
struct CheckReport;
Grading GradeAnswer(const Exercise& exercise, const CheckReport& key, std::string_view answer,
                    Lang lang = Lang::En);

// The right answer, in the notation, as a student would write it: every entry once.
std::string RightAnswer(const Exercise& exercise);
// The same from the exercise's grammar as AnalyseGrammar(exercise.Grammar) gave it.
std::string RightAnswer(const Exercise& exercise, const CheckReport& key);

// The grading for a person: one line per item that is not right, with its explanation under it,
// then the score.
std::string GradingText(const Grading& grading, Lang lang = Lang::En);

// How many tokens the sentences of a fix answer are compared up to: fewer when listing them
// would pass the bound on work (grading then stays well under a second), as the note says.
inline constexpr size_t kSameLanguageTokens = 10;

}  // namespace Orvane
