#pragma once

// What the graders of each kind share; only exercise/ includes this.

#include <map>
#include <string>
#include <vector>

#include "exercise/Answer.h"
#include "exercise/ExerciseMake.h"
#include "exercise/Grading.h"
#include "parse/Driver.h"

namespace Orvane {

struct GradeInput {
  const Exercise& Asked;
  const CheckReport& Key;  // the exercise's grammar, analysed
  const std::vector<AnswerEntry>& Entries;
};

void GradeSets(const GradeInput& in, Grading& out);
void GradeTable(const GradeInput& in, Grading& out);
void GradeLL1(const GradeInput& in, Grading& out);
void GradeSteps(const GradeInput& in, Grading& out);
void GradeRecover(const GradeInput& in, Grading& out);
// sentences: the exercise's language listed once for many answers, or null to list it here.
void GradeFix(const CheckReport& key, const LanguageListing* sentences, std::string_view answer,
              Grading& out);

// Each non-empty cell's rules, by row and column: the one that kept it first, then the others
// that claimed it.
std::map<std::pair<size_t, size_t>, std::vector<size_t>> CellRules(const CheckReport& key);

// "{ a b }": members one space apart, as the reader takes them back.
std::string MembersText(const std::vector<std::string>& members);
// "M[A,a]".
std::string CellItem(const std::string& row, const std::string& column);
// A rule as the answer writes it: "A := x y", "A := #".
std::string RuleAnswerText(const Grammar& grammar, size_t rule);
// The rule a student wrote, or -1 when the grammar has none such; "#" and ε read alike.
// The written rule is the grammar's rule (an empty side written "#" or not at all).
bool WritesRule(const Grammar& grammar, const WrittenRule& written, size_t rule);
// The first rule of the grammar written so that is not among taken: a grammar may hold one rule
// twice, and a cell both copies, and each written copy names the next.
std::int32_t FindRule(const Grammar& grammar, const WrittenRule& written,
                      const std::vector<size_t>& taken = {});

// One step of the driver on the exercise's program, as the driver hands it over.
struct RightStep {
  StepKind Kind = StepKind::Match;
  std::string Top;         // the top of the stack ("$" for its bottom)
  std::int32_t Rule = -1;  // expand: the rule the driver applied
  std::string Label;       // error: the label the driver gave the root
  std::string Stack;       // the top symbols, lowest first, as the steps view shows them
  std::string Input;       // the current token first, as the steps view shows them
};
struct RightRun {
  std::vector<RightStep> Steps;
  bool Accepted = false;
};
// The driver's run over the program from the grammar's start symbol; the grammar has a row.
RightRun RunProgram(const Grammar& grammar, const std::string& program);
// A step as the answer writes it: "match a", "expand A := x", "skip empty", "reject".
std::string StepAnswerText(const Grammar& grammar, const RightStep& step);

// Reasons, as the graders make them.
Reason Said(Phrase id, std::vector<std::string> args = {}, std::vector<Reason> parts = {});
Reason Nothing();  // an empty line, where a proof gives no reason
Reason Plain(std::string text);
Reason Of(Reason::Kind what, size_t index);
Reason WhyNotReason(const Fact& fact, Reason::Span span = Reason::Span::All);
Reason Indent(Reason reason);
// The index of a proof kept in the grading.
size_t Keep(Grading& out, Proof proof);

ItemRef Item(ItemKind kind, std::string row = {}, std::string column = {}, size_t number = 0);
GradedItem UnreadableItem(const AnswerEntry& entry);
// An entry for something already answered: extra, naming the line that answered it.
GradedItem TwiceItem(ItemRef item, const AnswerEntry& entry, int first);
GradedItem ExtraItem(ItemRef item, const AnswerEntry& entry, std::string given,
                     std::vector<Reason> why);

}  // namespace Orvane
