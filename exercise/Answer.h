#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exercise/Exercise.h"
#include "grammar/Grammar.h"
#include "text/Phrases.h"

namespace Orvane {

// A rule as a student writes it: the left side, then the right side's symbols ("#" for none).
struct WrittenRule {
  std::string Lhs;
  std::vector<std::string> Rhs;
  friend bool operator==(const WrittenRule&, const WrittenRule&) = default;
};
std::string WrittenRuleText(const WrittenRule& rule);

enum class EntryKind {
  Nullable,    // "nullable: A B"
  First,       // "FIRST(A) = { a b }"
  Follow,      // "FOLLOW(A) = { b $ }"
  Cell,        // "M[A,a] = A := x | A := y"
  Verdict,     // "LL(1): yes"
  Conflicts,   // "conflicts: M[A,a] M[B,$]"
  Step,        // "step 7: expand A := x", "step 8: match a", "step 9: reject"
  Accepted,    // "accepted: yes"
  Synch,       // "M[A,a] = synch"
  Unreadable,  // a line that could not be read
};

// One line of an answer as the student wrote it, before it meets the grammar's analysis.
struct AnswerEntry {
  EntryKind Kind = EntryKind::Unreadable;
  int Line = 0;                      // from 1
  std::string Text;                  // the line as written, without its end
  std::string Subject;               // the nonterminal of a set, the row of a cell
  std::string Column;                // the terminal (or "$") of a cell
  std::vector<std::string> Members;  // nullable names, set members ("#" for ε), in order
  std::vector<std::pair<std::string, std::string>> Cells;  // conflicts: (row, column)
  std::vector<WrittenRule> Rules;                          // a cell's rules; a step's rule
  size_t Step = 0;
  std::string Action;  // step: "expand", "match", "reject", "skip empty" or "accept"
  bool Yes = false;    // LL(1), accepted
  // Unreadable: what was expected there, a phrase and its parameters.
  Phrase Expected = Phrase::None;
  std::vector<std::string> ExpectedArgs;
};

// The answer to an exercise of any kind but fix: one entry for each line that is neither blank
// nor a "//" comment, in order. Entries of the notation of another kind are unreadable. Members
// go apart at spaces and commas, except that a word the grammar knows as a whole (a terminal
// "," or "a,b") stays one member. Full-width punctuation and spaces, as a Japanese input method
// types them, read as their ASCII forms. Never fails: what cannot be read is an entry saying so.
std::vector<AnswerEntry> ReadAnswer(std::string_view text, ExerciseKind kind,
                                    const Grammar& grammar);

// A line as the reader reads it: full-width forms and ideographic spaces as ASCII, its CR gone.
std::string NormaliseAnswerLine(std::string_view line);

// A fix answer: its lines with comments blanked (so line numbers stay), and an unreadable entry
// for each line that is not blank, no comment and no rule.
struct GrammarAnswer {
  std::vector<std::string> Lines;
  std::vector<AnswerEntry> Unreadable;
};
GrammarAnswer ReadGrammarAnswer(std::string_view text);

}  // namespace Orvane
