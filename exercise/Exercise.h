#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/Phrases.h"

namespace Orvane {

// What the student computes by hand.
enum class ExerciseKind {
  Sets,     // nullable, FIRST and FOLLOW of every nonterminal
  Table,    // every non-empty cell of the parse table
  LL1,      // whether the grammar is LL(1), and which cells conflict
  Steps,    // the driver's action at each step on a program, and whether it accepts
  Fix,      // an equivalent LL(1) grammar
  Recover,  // which empty cells of the parse table are synch, for panic-mode recovery
};
inline constexpr ExerciseKind kExerciseKinds[] = {ExerciseKind::Sets, ExerciseKind::Table,
                                                  ExerciseKind::LL1,  ExerciseKind::Steps,
                                                  ExerciseKind::Fix,  ExerciseKind::Recover};

// What the grammar must be, as to conflicts. Unset leaves it to the kind: sets and ll1 take
// whatever the seed gives, table, steps and recover an LL(1) grammar, fix one with a conflict.
enum class ConflictWish { Unset, None, FirstFirst, FirstFollow, Any };

inline constexpr int kMinLevel = 1;
inline constexpr int kMaxLevel = 5;

// "sets", "table", "ll1", "steps", "fix", "recover"; and back, for any case.
std::string_view ExerciseKindName(ExerciseKind kind);
std::optional<ExerciseKind> ParseExerciseKind(std::string_view name);
// The exercise a share link names, "exercise=KIND.LEVEL.SEED" ("exercise=sets.2.17"): a kind by
// its name in lowercase, a level in its one digit, a seed of one to nine digits; none for any
// other fragment.
struct ExerciseLink {
  ExerciseKind Kind = ExerciseKind::Sets;
  int Level = kMinLevel;
  std::uint64_t Seed = 0;
};
std::optional<ExerciseLink> ReadExerciseLink(std::string_view fragment);
// "none", "first-first", "first-follow", "any"; Unset has no name.
std::string_view WishName(ConflictWish wish);
std::optional<ConflictWish> ParseWish(std::string_view name);

// What makes a grammar hard to work through by hand, measured on the generated grammar.
struct Measures {
  size_t Nonterminals = 0;
  size_t Rules = 0;
  size_t Nullable = 0;     // nonterminals that can vanish
  size_t FollowDepth = 0;  // longest chain of FOLLOW sets each resting on the next
  size_t Passes = 0;       // passes over the rules until FIRST and FOLLOW stop growing
  size_t Conflicts = 0;    // cells claimed more than once
  size_t Tokens = 0;       // the program's tokens, for steps
  // One number that orders exercises by effort: each measure weighed by the work it makes.
  size_t Difficulty() const;
};

// One exercise: the same (kind, level, seed, conflict, reject) always gives the same one.
struct Exercise {
  ExerciseKind Kind = ExerciseKind::Sets;
  int Level = 1;
  std::uint64_t Seed = 0;
  ConflictWish Conflict = ConflictWish::Unset;
  bool Reject = false;               // steps: a program the driver rejects
  std::vector<std::string> Grammar;  // the grammar's lines, in the usual notation
  std::string Program;               // steps: the tokens, one space apart
  Measures Measured;
};

// The exercise as a file a student reads and a teacher hands out: a heading, its kind, level
// and seed, its measures, the grammar (and program) indented under their names, then the
// questions and how to write the answer. ReadExercise reads it back; lines end in LF.
std::string ExerciseText(const Exercise& exercise, Lang lang = Lang::En);

// Where the answer is written: a file in the notation (the command line, a teacher's sheet), or
// the boxes of a form (the window, the page), one for each thing asked.
enum class AnswerForm { File, Boxes };

// The questions of the exercise, one a line, in the student's language, and how to write the
// answer in the form given.
std::vector<std::string> ExerciseQuestions(const Exercise& exercise, Lang lang = Lang::En,
                                           AnswerForm form = AnswerForm::File);

// An exercise file read back. A teacher may write one by hand: only "kind:" and the grammar are
// needed; the level and seed are 1 and 0 when not given, and the measures are not read. A line
// that starts with "//", and a value after "grammar:" or "program:" that does, is a comment. The
// grammar must give a rule, and every left side must be a nonterminal (A to Z first).
struct ExerciseFile {
  std::optional<Exercise> Read;
  int Line = 0;  // where it could not be read, from 1; 0 for the file as a whole
  // What was wrong there, as a phrase and its parameters, and in English for the one-line
  // message of a tool.
  Phrase Says = Phrase::None;
  std::vector<std::string> Args;
  std::string Error;
};
ExerciseFile ReadExercise(std::string_view text);

}  // namespace Orvane
