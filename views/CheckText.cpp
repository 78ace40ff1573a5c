#include "views/CheckText.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Orvane {
namespace {

std::string Counted(size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string Counts(const CheckReport& report) {
  const size_t conflicts = report.Conflicts.size();
  const size_t errors = static_cast<size_t>(report.Count(Severity::Error)) - conflicts;
  const size_t warnings = static_cast<size_t>(report.Count(Severity::Warning));
  std::string text;
  const auto add = [&text](size_t count, const char* noun) {
    if (count == 0) return;
    if (!text.empty()) text += ", ";
    text += Counted(count, noun);
  };
  add(conflicts, "conflict");
  add(errors, "error");
  add(warnings, "warning");
  return text;
}

// One finding as indented lines, appended to text; a conflict is explained claim by claim, its
// later lines lined up under its first.
void AppendDetail(std::string& text, const Grammar& grammar, const Finding* finding,
                  const CellConflict* conflict) {
  std::string head = "  ";
  if (finding->Line > 0) head += "line " + std::to_string(finding->Line) + ": ";
  if (finding->Level == Severity::Warning) head += "warning: ";
  if (conflict == nullptr) {
    text += head;
    text += finding->Text;
    text += '\n';
    return;
  }
  bool first = true;
  for (const std::string& line : ExplainConflict(grammar, *conflict)) {
    if (first) {
      text += head;
    } else {
      text.append(head.size(), ' ');
    }
    first = false;
    text += line;
    text += '\n';
  }
}

}  // namespace

std::string CheckSummary(std::string_view name, const CheckReport& report) {
  std::string text(name);
  const std::string counts = Counts(report);
  if (!report.IsLL1()) return text + ": not LL(1): " + counts;
  if (counts.empty()) return text + ": LL(1), no problems";
  const bool errors = report.Count(Severity::Error) > 0;
  return text + (errors ? ": LL(1), but " : ": LL(1), ") + counts;
}

std::string RenderCheck(std::string_view name, const CheckReport& report) {
  // Details run down the file, so that a student can fix them top to bottom; findings without a
  // line come last. Conflict findings stand in the order of report.Conflicts.
  struct Detail {
    const Finding* finding;
    const CellConflict* conflict;
  };
  std::vector<Detail> details;
  size_t conflicts = 0;
  for (const Finding& finding : report.Findings) {
    const bool isConflict = finding.Kind == "conflict" && conflicts < report.Conflicts.size();
    details.push_back({&finding, isConflict ? &report.Conflicts[conflicts++] : nullptr});
  }
  const auto order = [](const Detail& d) {
    return d.finding->Line > 0 ? d.finding->Line : std::numeric_limits<int>::max();
  };
  std::stable_sort(details.begin(), details.end(),
                   [&](const Detail& a, const Detail& b) { return order(a) < order(b); });
  std::string text = CheckSummary(name, report) + '\n';
  for (const Detail& detail : details) {
    AppendDetail(text, report.Analysed, detail.finding, detail.conflict);
  }
  return text;
}

}  // namespace Orvane
