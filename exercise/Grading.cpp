/*
 * Turns an answer's text into a Grading. Graded reads the text into entries, passes them with the
 * analysed grammar to the grader for the exercise's kind, adds the unreadable lines, then sorts
 * and counts the items; a fix answer goes to GradeFix as plain text instead. The GradeAnswer
 * overloads differ in how much prepared analysis the caller brings. The small functions before
 * them build the reasons and items that graders put into the shared Grading, and match written
 * rules to the grammar's.
 */
#include "exercise/Grading.h"

#include <algorithm>

#include "exercise/GradingParts.h"

namespace Orvane {

std::string_view VerdictName(Verdict verdict) {
  // Indexed by the enum's value, so the names must stay in the order of Verdict and a new verdict
  // needs a name here.
  constexpr std::string_view kNames[] = {"right", "wrong", "missing", "extra", "unreadable"};
  return kNames[size_t(verdict)];
}

std::string MembersText(const std::vector<std::string>& members) {
  // An empty list gives "{ }", and a with b gives "{ a b }".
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
    // all_of is true for an empty list, so a side with no symbols passes as well as one of "#"
    // alone.
    return std::all_of(side.begin(), side.end(), [](const std::string& s) { return s == "#"; });
  };
  const Rule& r = grammar.Rules[rule];
  if (grammar.Name(r.Lhs) != written.Lhs) return false;
  std::vector<std::string> rhs;
  for (const SymbolId s : r.Rhs) {
    // The empty symbol is dropped from the grammar's side only. A written "# b" therefore keeps
    // its "#" and does not match a rule whose side is b.
    if (s != SymbolTable::kEmpty) rhs.push_back(grammar.Name(s));
  }
  return (empty(rhs) && empty(written.Rhs)) || rhs == written.Rhs;
}

// Gives the lowest matching index not in taken. -1 means either that no rule matches or that all
// matches are taken; a caller that must tell these apart searches again without taken.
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

Reason Said(Phrase id, std::vector<std::string> args, std::vector<Reason> parts) {
  Reason reason;
  reason.Id = id;
  reason.Args = std::move(args);
  reason.Parts = std::move(parts);
  return reason;
}

Reason Nothing() { return Said(Phrase::None); }

Reason Plain(std::string text) {
  Reason reason = Said(Phrase::None, {std::move(text)});
  // Said leaves the kind at Phrase, under which Phrase::None would be an empty line and the text
  // would be lost.
  reason.What = Reason::Kind::Plain;
  return reason;
}

Reason Of(Reason::Kind what, size_t index) {
  Reason reason;
  reason.What = what;
  reason.Index = index;
  return reason;
}

Reason WhyNotReason(const Fact& fact, Reason::Span span) {
  Reason reason;
  reason.What = Reason::Kind::WhyNot;
  reason.Of = fact;
  reason.Lines = span;
  return reason;
}

Reason Indent(Reason reason) {
  reason.Indented = true;
  return reason;
}

// The index returned is what a Reason stores to refer to the proof, so proofs may be appended
// later but not removed or reordered.
size_t Keep(Grading& out, Proof proof) {
  out.Proofs.push_back(std::move(proof));
  return out.Proofs.size() - 1;
}

ItemRef Item(ItemKind kind, std::string row, std::string column, size_t number) {
  return ItemRef{kind, std::move(row), std::move(column), number};
}

GradedItem UnreadableItem(const AnswerEntry& entry) {
  GradedItem item;
  item.Item = Item(ItemKind::Line, {}, {}, size_t(entry.Line));
  item.Says = Verdict::Unreadable;
  item.Given = entry.Text;
  item.Line = entry.Line;
  // What the reader expected at that point is nested as a part, so it is worded as a phrase of its
  // own.
  item.Why = {Said(Phrase::ExExpect, {}, {Said(entry.Expected, entry.ExpectedArgs)})};
  return item;
}

GradedItem TwiceItem(ItemRef name, const AnswerEntry& entry, int first) {
  // The whole line as written is given, not just its value.
  return ExtraItem(std::move(name), entry, entry.Text,
                   {Said(Phrase::ExTwice, {std::to_string(first)})});
}

GradedItem ExtraItem(ItemRef name, const AnswerEntry& entry, std::string given,
                     std::vector<Reason> why) {
  GradedItem item;
  item.Item = std::move(name);
  item.Says = Verdict::Extra;
  item.Given = std::move(given);
  item.Why = std::move(why);
  item.Line = entry.Line;
  return item;
}

Grading GradeAnswer(const Exercise& exercise, std::string_view answer) {
  return GradeAnswer(exercise, AnalyseGrammar(exercise.Grammar), answer);
}

namespace {

// key and of must describe the same grammar, since the reasons made from key are later read
// against of. sentences matters only for a fix exercise and may be null.
Grading Graded(const Exercise& exercise, const CheckReport& key, std::shared_ptr<const Grammar> of,
               const LanguageListing* sentences, std::string_view answer) {
  Grading grading;
  grading.Of = std::move(of);
  if (exercise.Kind == ExerciseKind::Fix) {
    GradeFix(key, sentences, answer, grading);
  } else {
    const std::vector<AnswerEntry> entries = ReadAnswer(answer, exercise.Kind, key.Analysed);
    const GradeInput in{exercise, key, entries};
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
        case ExerciseKind::Recover:
          GradeRecover(in, grading);
          break;
        case ExerciseKind::Fix:
          break;
      }
    }
    for (const AnswerEntry& entry : entries) {
      if (entry.Kind == EntryKind::Unreadable) grading.Items.push_back(UnreadableItem(entry));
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
  // Extra and unreadable items count in the total, so five right items and one extra line give 5
  // of 6 and AllRight is false.
  grading.Total = grading.Items.size();
  grading.Right =
      size_t(std::count_if(grading.Items.begin(), grading.Items.end(),
                           [](const GradedItem& i) { return i.Says == Verdict::Right; }));
  return grading;
}

}  // namespace

Grading GradeAnswer(const Exercise& exercise, const CheckReport& key, std::string_view answer) {
  // The grammar is copied, so the Grading can outlive the caller's report.
  return Graded(exercise, key, std::make_shared<const Grammar>(key.Analysed), nullptr, answer);
}

GradingKey MakeGradingKey(const Exercise& exercise) {
  GradingKey key;
  auto report = std::make_shared<const CheckReport>(AnalyseGrammar(exercise.Grammar));
  key.Of = std::make_shared<const Grammar>(report->Analysed);
  // The listing is built from *key.Of, so Of has to be set first; report is moved away last
  // because Of is copied from it.
  if (exercise.Kind == ExerciseKind::Fix) key.Sentences.emplace(*key.Of, kSameLanguageTokens);
  key.Report = std::move(report);
  return key;
}

Grading GradeAnswer(const Exercise& exercise, const GradingKey& key, std::string_view answer) {
  // Gradings made from one key share its grammar instead of copying it. The sentences are passed
  // as a pointer into key, or null when it has none.
  return Graded(exercise, *key.Report, key.Of, key.Sentences ? &*key.Sentences : nullptr, answer);
}

}  // namespace Orvane
