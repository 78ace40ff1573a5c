#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/Check.h"
#include "analysis/Conflicts.h"
#include "exercise/Exercise.h"
#include "grammar/Grammar.h"

namespace Orvane {

// What an exercise is asked to be; the same request always makes the same exercise.
struct ExerciseRequest {
  ExerciseKind Kind = ExerciseKind::Sets;
  int Level = 1;  // kMinLevel to kMaxLevel
  std::uint64_t Seed = 0;
  ConflictWish Conflict = ConflictWish::Unset;
  bool Reject = false;  // steps: a program the driver rejects
};

// The measures of an analysed grammar; Tokens stays 0.
Measures MeasureGrammar(const Grammar& grammar, const std::vector<CellConflict>& conflicts);

// True when the conflicts are what the wish asks: none at all; at least one, and every two
// claims of a conflicting cell of the named kind; or at least one of any kind. Unset asks
// nothing.
bool ConflictsAsWished(const Grammar& grammar, const std::vector<CellConflict>& conflicts,
                       ConflictWish wish);

// Fills the exercise's measures from its grammar and program: a file read back has none.
void MeasureExercise(Exercise& exercise);

// The conflict wish an exercise of this kind takes when the request leaves it unset.
ConflictWish EffectiveWish(ExerciseKind kind, ConflictWish wish);

// A grammar whose measures fit the level, reduced, with no slip of notation, its conflicts as
// wished, and for steps a program of a length fitting the level that the driver accepts (or
// rejects, when asked). Nothing, with the reason in Error, for a request that cannot be met
// (fix with no conflict, a level out of range) or when no grammar was found within the search's
// bound.
struct MadeExercise {
  std::optional<Exercise> Made;
  std::string Error;
};
MadeExercise MakeExercise(const ExerciseRequest& request);

// The bounds of a level, which the generated measures keep.
struct LevelBounds {
  size_t Nonterminals;
  size_t MinRules, MaxRules;
  size_t MinNullable;
  size_t MinFollowDepth;
  size_t Terminals;
  size_t MinTokens, MaxTokens;  // the program of steps
};
const LevelBounds& BoundsOf(int level);

}  // namespace Orvane
