#pragma once

// What the graders of each kind share; only the grading's own files include this.

#include <map>
#include <string>
#include <vector>

#include "exercise/Answer.h"
#include "exercise/ExerciseMake.h"
#include "exercise/Grading.h"

namespace Orvane {

struct GradeInput {
  const Exercise& Asked;
  const CheckReport& Key;  // the exercise's grammar, analysed
  const std::vector<AnswerEntry>& Entries;
  Lang Language;
};

void GradeSets(const GradeInput& in, Grading& out);
void GradeTable(const GradeInput& in, Grading& out);
void GradeLL1(const GradeInput& in, Grading& out);
void GradeSteps(const GradeInput& in, Grading& out);
void GradeFix(const CheckReport& key, std::string_view answer, Lang lang, Grading& out);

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

GradedItem UnreadableItem(const AnswerEntry& entry, Lang lang);
// An entry for something already answered: extra, naming the line that answered it.
GradedItem TwiceItem(const std::string& item, const AnswerEntry& entry, int first, Lang lang);
GradedItem ExtraItem(const std::string& item, const AnswerEntry& entry, std::string given,
                     std::vector<std::string> why);

}  // namespace Orvane
