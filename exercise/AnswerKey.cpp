// The right answer of an exercise, written in the notation the reader takes back.
#include <algorithm>
#include <map>

#include "exercise/GradingParts.h"
#include "parse/Recovery.h"
#include "repair/Fix.h"
#include "text/Text.h"

namespace Orvane {
namespace {

std::string Names(const Grammar& grammar, const SymbolSet& set) {
  std::vector<std::string> names;
  for (const SymbolId s : set) names.push_back(grammar.Name(s));
  return MembersText(names);
}

// The nullable line is written even when no name follows it, and the FIRST lines come before the
// FOLLOW lines, the order in which AnswerSlots lists the same items.
std::string SetsKey(const Grammar& g) {
  std::string text = "nullable:";
  for (size_t row = 0; row < g.Rows(); ++row) {
    if (g.Nullable[row]) text += " " + g.RowName(row);
  }
  text += "\n";
  for (size_t row = 0; row < g.Rows(); ++row) {
    text += "FIRST(" + g.RowName(row) + ") = " + Names(g, g.FirstSets[row]) + "\n";
  }
  for (size_t row = 0; row < g.Rows(); ++row) {
    text += "FOLLOW(" + g.RowName(row) + ") = " + Names(g, g.FollowSets[row]) + "\n";
  }
  return text;
}

// Writes one line for each cell that CellRules returns. A cell with two rules joins them by a bar,
// as in "M[A,a] = A := x | A := y", so a conflict shows in the key as well.
std::string TableKey(const CheckReport& key) {
  const Grammar& g = key.Analysed;
  const auto cells = CellRules(key);
  std::string text;
  for (const auto& [cell, rules] : cells) {
    text += CellItem(g.RowName(cell.first), g.ColumnName(cell.second)) + " =";
    for (size_t i = 0; i < rules.size(); ++i) {
      text += (i > 0 ? " | " : " ") + RuleAnswerText(g, rules[i]);
    }
    text += "\n";
  }
  return text;
}

// With conflicts the text starts as two lines, the second left open at "conflicts:". The loop
// appends each cell after a space and the return adds the closing LF, giving "LL(1): no" and then
// "conflicts: M[A,a] M[B,$]". Without conflicts the first line is already complete.
std::string LL1Key(const CheckReport& key) {
  std::string text = key.Conflicts.empty() ? "LL(1): yes\n" : "LL(1): no\nconflicts:";
  for (const CellConflict& conflict : key.Conflicts) text += " " + CellName(key.Analysed, conflict);
  return key.Conflicts.empty() ? text : text + "\n";
}

// Steps are numbered from 1 in the answer, so run.Steps[0] becomes "step 1". The accepted line
// closes the text whatever the run did.
std::string StepsKey(const Grammar& g, const std::string& program) {
  const RightRun run = RunProgram(g, program);
  std::string text;
  for (size_t k = 0; k < run.Steps.size(); ++k) {
    text += "step " + std::to_string(k + 1) + ": " + StepAnswerText(g, run.Steps[k]) + "\n";
  }
  return text + (run.Accepted ? "accepted: yes\n" : "accepted: no\n");
}

// Every synch cell, by row and column.
std::string RecoverKey(const Grammar& g) {
  const SyncTable sync = BuildSyncTable(g);
  std::string text;
  for (size_t row = 0; row < sync.Rows; ++row) {
    for (size_t column = 0; column < sync.Columns; ++column) {
      if (sync.At(row, column))
        text += CellItem(g.RowName(row), g.ColumnName(column)) + " = synch\n";
    }
  }
  return text;
}

}  // namespace

std::string RightAnswer(const Exercise& exercise) {
  return RightAnswer(exercise, AnalyseGrammar(exercise.Grammar));
}

std::string RightAnswer(const Exercise& exercise, const CheckReport& key) {
  // A grammar without rows gives an empty answer for every kind, fix included, before any key is
  // built or a program is run.
  if (key.Analysed.Rows() == 0) return {};
  switch (exercise.Kind) {
    case ExerciseKind::Sets:
      return SetsKey(key.Analysed);
    case ExerciseKind::Table:
      return TableKey(key);
    case ExerciseKind::LL1:
      return LL1Key(key);
    case ExerciseKind::Steps:
      return StepsKey(key.Analysed, exercise.Program);
    case ExerciseKind::Recover:
      return RecoverKey(key.Analysed);
    case ExerciseKind::Fix: {
      // The standard steps' grammar, one rule a line as the fix writes it.
      std::string text = ReplaceAll(FixGrammar(exercise.Grammar).Grammar, "\r\n", "\n");
      // CR LF pairs are LF by now, so just a missing final LF is added. An empty text comes out as
      // a single LF.
      return text.ends_with('\n') ? text : text + "\n";
    }
  }
  // Reached only when Kind holds a value outside the enumerators.
  return {};
}

}  // namespace Orvane
