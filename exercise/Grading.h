#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Conflicts.h"
#include "exercise/Exercise.h"
#include "proof/Proof.h"
#include "repair/SameLanguage.h"
#include "text/Phrases.h"

namespace Orvane {

enum class Verdict { Right, Wrong, Missing, Extra, Unreadable };

// "right", "wrong", "missing", "extra", "unreadable", as the JSON names them.
std::string_view VerdictName(Verdict verdict);

// What a graded item is about. Its symbols are named as the grammar (or, for something the
// grammar lacks, the answer) names them: the same in every language.
enum class ItemKind {
  Nullable,
  First,
  Follow,
  Cell,
  LL1,
  Step,
  Accepted,
  Language,
  Start,
  Line,
  Synch,  // a cell of recover, named as a cell is
};
struct ItemRef {
  ItemKind Kind = ItemKind::Line;
  std::string Row;     // the nonterminal of nullable, FIRST, FOLLOW; a cell's row
  std::string Column;  // a cell's terminal or "$"
  size_t Number = 0;   // a step's number, from 1; the answer's line of an unreadable one
  friend bool operator==(const ItemRef&, const ItemRef&) = default;
};

// One line of an explanation as facts; views/ writes it in a language. A phrase takes its Args
// first, then the first line of each of Parts written out; the other kinds stand for what a
// proof, the reasons against a fact or a conflict say, each one or more lines.
struct Reason {
  enum class Kind {
    Phrase,         // Id with Args, then Parts; Phrase::None is an empty line
    Plain,          // Args[0] as it is: a label the driver gave
    ProofReason,    // the reason of the last step of Proofs[Index], one line
    ProofSteps,     // the numbered steps of Proofs[Index] but the last, a line each
    WhyNot,         // why Of does not hold, a line for each alternative or place
    Conflict,       // Conflicts[Index] summed up in a line
    ConflictLines,  // Conflicts[Index] explained, a line for each claim
  };
  // Which of its lines a reason of many lines stands for.
  enum class Span { All, First, Rest };
  Kind What = Kind::Phrase;
  Phrase Id = Phrase::None;
  std::vector<std::string> Args;  // the grammar's own symbols, rules, numbers: no words
  std::vector<Reason> Parts;
  size_t Index = 0;
  Fact Of;
  Span Lines = Span::All;
  bool Indented = false;  // each of its lines rests on the line before it
};

// One thing asked of the student, or one line the student wrote that answers nothing asked.
struct GradedItem {
  ItemRef Item;
  Verdict Says = Verdict::Right;
  std::string Expected;  // the right entry's value in the notation; "" for an extra one
  std::string Given;     // the value as written; "" for a missing one
  // For every verdict but right: what is wrong, each reason a step, the first one the whole
  // verdict in a line; a hint shows the next.
  std::vector<Reason> Why;
  int Line = 0;  // the answer's line, from 1; 0 for a missing entry
};

// A graded answer, as facts. Items come in the exercise's order, then what was written but not
// asked and the unreadable lines, by line. Right counts the right items, Total all items. The
// reasons' proofs and conflicts are kept here, about the exercise's grammar; a fix exercise's
// conflicts are those of the answer's grammar, kept in Theirs. Nothing in it depends on a language.
struct Grading {
  std::vector<GradedItem> Items;
  size_t Right = 0;
  size_t Total = 0;
  std::shared_ptr<const Grammar> Of;  // the exercise's grammar, analysed
  std::vector<Proof> Proofs;
  std::vector<CellConflict> Conflicts;  // with their witnesses; of Theirs when it is set
  std::shared_ptr<const Grammar> Theirs;
  // fix: the sentences' length the languages were compared up to
  std::optional<size_t> ComparedUpTo;
  bool AllRight() const { return Right == Total; }
};

// Grades an answer, UTF-8 text in the notation of the exercise's kind. Nothing the answer holds
// can make it fail; an exercise whose grammar has no rule grades every entry as extra.
Grading GradeAnswer(const Exercise& exercise, std::string_view answer);
// The same against the exercise's grammar as AnalyseGrammar(exercise.Grammar) gave it, for a
// caller that grades many answers to one exercise.
struct CheckReport;
Grading GradeAnswer(const Exercise& exercise, const CheckReport& key, std::string_view answer);
// What grading many answers to one exercise shares: its grammar analysed once and, for a fix
// exercise, the sentences of its language listed once.
struct GradingKey {
  std::shared_ptr<const CheckReport> Report;
  std::shared_ptr<const Grammar> Of;  // Report's grammar, as each grading holds it
  std::optional<LanguageListing> Sentences;
};
GradingKey MakeGradingKey(const Exercise& exercise);
// The same grading as GradeAnswer(exercise, answer), each answer's own work only.
Grading GradeAnswer(const Exercise& exercise, const GradingKey& key, std::string_view answer);

// The right answer, in the notation, as a student would write it: every entry once.
std::string RightAnswer(const Exercise& exercise);
// The same from the exercise's grammar as AnalyseGrammar(exercise.Grammar) gave it.
std::string RightAnswer(const Exercise& exercise, const CheckReport& key);

// How many tokens the sentences of a fix answer are compared up to: fewer when listing them
// would pass the bound on work (grading then stays well under a second), as the note says.
inline constexpr size_t kSameLanguageTokens = 10;

}  // namespace Orvane
