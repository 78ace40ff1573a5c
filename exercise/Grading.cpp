#include "exercise/Grading.h"

#include <algorithm>

#include "exercise/GradingParts.h"

namespace Orvane {

std::string_view VerdictName(Verdict verdict) {
  constexpr std::string_view kNames[] = {"right", "wrong", "missing", "extra", "unreadable"};
  return kNames[size_t(verdict)];
}

std::string VerdictText(Verdict verdict, Lang lang) {
  constexpr Phrase kPhrases[] = {Phrase::VerdictRight, Phrase::VerdictWrong, Phrase::VerdictMissing,
                                 Phrase::VerdictExtra, Phrase::VerdictUnreadable};
  return Say(lang, kPhrases[size_t(verdict)]);
}

std::string MembersText(const std::vector<std::string>& members) {
  std::string text = "{";
  for (const std::string& member : members) text += " " + member;
  return text + " }";
}

std::string CellItem(const std::string& row, const std::string& column) {
  return "M[" + row + "," + column + "]";
}

std::string RuleAnswerText(const Grammar& grammar, size_t rule) {
  std::string text = RuleText(grammar, grammar.Rules[rule]);
  while (text.ends_with(' ')) text.pop_back();
  return text;
}

bool WritesRule(const Grammar& grammar, const WrittenRule& written, size_t rule) {
  // The empty side, written as nothing or as "#" alone ("A := # b" is not empty).
  const auto empty = [](const std::vector<std::string>& side) {
    return std::all_of(side.begin(), side.end(), [](const std::string& s) { return s == "#"; });
  };
  const Rule& r = grammar.Rules[rule];
  if (grammar.Name(r.Lhs) != written.Lhs) return false;
  std::vector<std::string> rhs;
  for (const SymbolId s : r.Rhs) {
    if (s != SymbolTable::kEmpty) rhs.push_back(grammar.Name(s));
  }
  return (empty(rhs) && empty(written.Rhs)) || rhs == written.Rhs;
}

std::int32_t FindRule(const Grammar& grammar, const WrittenRule& written,
                      const std::vector<size_t>& taken) {
  for (size_t r = 0; r < grammar.Rules.size(); ++r) {
    if (WritesRule(grammar, written, r) &&
        std::find(taken.begin(), taken.end(), r) == taken.end()) {
      return std::int32_t(r);
    }
  }
  return -1;
}

GradedItem UnreadableItem(const AnswerEntry& entry, Lang lang) {
  GradedItem item;
  item.Item = Say(lang, Phrase::ExLine, {std::to_string(entry.Line)});
  item.Says = Verdict::Unreadable;
  item.Given = entry.Text;
  item.Line = entry.Line;
  item.Why = {Say(lang, Phrase::ExExpect, {Say(lang, entry.Expected, entry.ExpectedArgs)})};
  return item;
}

GradedItem TwiceItem(const std::string& name, const AnswerEntry& entry, int first, Lang lang) {
  return ExtraItem(name, entry, entry.Text, {Say(lang, Phrase::ExTwice, {std::to_string(first)})});
}

GradedItem ExtraItem(const std::string& name, const AnswerEntry& entry, std::string given,
                     std::vector<std::string> why) {
  GradedItem item;
  item.Item = name;
  item.Says = Verdict::Extra;
  item.Given = std::move(given);
  item.Why = std::move(why);
  item.Line = entry.Line;
  return item;
}

Grading GradeAnswer(const Exercise& exercise, std::string_view answer, Lang lang) {
  return GradeAnswer(exercise, AnalyseGrammar(exercise.Grammar), answer, lang);
}

Grading GradeAnswer(const Exercise& exercise, const CheckReport& key, std::string_view answer,
                    Lang lang) {
  Grading grading;
  if (exercise.Kind == ExerciseKind::Fix) {
    GradeFix(key, answer, lang, grading);
  } else {
    const std::vector<AnswerEntry> entries = ReadAnswer(answer, exercise.Kind, key.Analysed);
    const GradeInput in{exercise, key, entries, lang};
    if (key.Analysed.Rows() > 0) {
      switch (exercise.Kind) {
        case ExerciseKind::Sets:
          GradeSets(in, grading);
          break;
        case ExerciseKind::Table:
          GradeTable(in, grading);
          break;
        case ExerciseKind::LL1:
          GradeLL1(in, grading);
          break;
        case ExerciseKind::Steps:
          GradeSteps(in, grading);
          break;
        case ExerciseKind::Fix:
          break;
      }
    }
    for (const AnswerEntry& entry : entries) {
      if (entry.Kind == EntryKind::Unreadable) grading.Items.push_back(UnreadableItem(entry, lang));
    }
  }
  // What was asked keeps its order; what was not comes after it, by line.
  std::stable_sort(grading.Items.begin(), grading.Items.end(),
                   [](const GradedItem& a, const GradedItem& b) {
                     const bool askedA = a.Says != Verdict::Extra && a.Says != Verdict::Unreadable;
                     const bool askedB = b.Says != Verdict::Extra && b.Says != Verdict::Unreadable;
                     if (askedA != askedB) return askedA;
                     return !askedA && a.Line < b.Line;
                   });
  grading.Total = grading.Items.size();
  grading.Right =
      size_t(std::count_if(grading.Items.begin(), grading.Items.end(),
                           [](const GradedItem& i) { return i.Says == Verdict::Right; }));
  return grading;
}

std::string GradingText(const Grading& grading, Lang lang) {
  std::string text;
  for (const GradedItem& item : grading.Items) {
    if (item.Says == Verdict::Right) continue;
    text += item.Item + ": " + VerdictText(item.Says, lang);
    if (item.Line > 0 && item.Says != Verdict::Unreadable)
      text += " (" + Say(lang, Phrase::ExLine, {std::to_string(item.Line)}) + ")";
    text += "\n";
    if (!item.Expected.empty())
      text += "  " + Say(lang, Phrase::ExExpected, {item.Expected}) + "\n";
    if (!item.Given.empty()) text += "  " + Say(lang, Phrase::ExGiven, {item.Given}) + "\n";
    for (const std::string& why : item.Why) text += "  " + why + "\n";
  }
  if (grading.AllRight()) text += Say(lang, Phrase::ExAllRight) + "\n";
  if (!grading.Note.empty()) text += grading.Note + "\n";
  text +=
      Say(lang, Phrase::ExScore, {std::to_string(grading.Right), std::to_string(grading.Total)}) +
      "\n";
  return text;
}

}  // namespace Orvane
