#include "views/CheckText.h"

#include <algorithm>
#include <future>
#include <limits>
#include <vector>

#include "analysis/Pool.h"
#include "views/Columns.h"
#include "views/ConflictText.h"

namespace Orvane {
namespace {

std::string Counted(size_t count, Lang lang, Phrase one, Phrase many) {
  return count == 1 ? Say(lang, one) : Say(lang, many, {std::to_string(count)});
}

std::string Counts(const CheckReport& report, Lang lang) {
  // Left recursion and cycles are named as what they are: a grammar with them is no LL(1)
  // grammar, but they are no slip of its writing.
  const size_t conflicts = report.Conflicts.size();
  size_t leftRecursions = 0;
  size_t cycles = 0;
  for (const Finding& finding : report.Findings) {
    if (finding.Level != Severity::Error) continue;
    if (finding.Kind == FindingKind::LeftRecursion) ++leftRecursions;
    if (finding.Kind == FindingKind::Cycle) ++cycles;
  }
  const size_t errors =
      static_cast<size_t>(report.Count(Severity::Error)) - conflicts - leftRecursions - cycles;
  const size_t warnings = static_cast<size_t>(report.Count(Severity::Warning));
  std::string text;
  const auto add = [&](size_t count, Phrase one, Phrase many) {
    if (count == 0) return;
    if (!text.empty()) text += Say(lang, Phrase::CountSeparator);
    text += Counted(count, lang, one, many);
  };
  add(conflicts, Phrase::CountConflict, Phrase::CountConflicts);
  add(leftRecursions, Phrase::CountLeftRecursion, Phrase::CountLeftRecursions);
  add(cycles, Phrase::CountCycle, Phrase::CountCycles);
  add(errors, Phrase::CountError, Phrase::CountErrors);
  add(warnings, Phrase::CountWarning, Phrase::CountWarnings);
  return text;
}

// One finding as indented lines, appended to text; a conflict is explained claim by claim, its
// later lines lined up under its first.
void AppendDetail(std::string& text, const CheckReport& report, const Finding& finding, Lang lang,
                  const WitnessSearches* searches) {
  std::string head = "  ";
  if (finding.Line > 0) head += Say(lang, Phrase::AtLine, {std::to_string(finding.Line)});
  if (finding.Level == Severity::Warning) head += Say(lang, Phrase::WarningMark);
  const bool conflict =
      finding.Kind == FindingKind::Conflict && finding.Conflict < report.Conflicts.size();
  if (!conflict) {
    text += head;
    text += FindingText(report, finding, lang);
    text += '\n';
    return;
  }
  const size_t indent = DisplayWidth(head);
  const CellConflict& explained = report.Conflicts[finding.Conflict];
  const std::vector<Witness>& held = explained.Witnesses;
  // Each witness made as its line is written, the text showing its sentence and never its
  // derivation.
  const auto witnessOf = [&](size_t k) -> const Witness* {
    if (searches != nullptr) return searches->Made(explained, k, false);
    return k < held.size() ? &held[k] : nullptr;
  };
  AppendExplanation(text, report.Analysed, explained, witnessOf, lang, head, indent);
}

}  // namespace

std::string CheckSummary(std::string_view name, const CheckReport& report, Lang lang) {
  const std::string file(name);
  const std::string counts = Counts(report, lang);
  if (!report.IsLL1()) return Say(lang, Phrase::SummaryNotLL1, {file, counts});
  if (counts.empty()) return Say(lang, Phrase::SummaryNoProblems, {file});
  const bool errors = report.Count(Severity::Error) > 0;
  return Say(lang, errors ? Phrase::SummaryLL1But : Phrase::SummaryLL1With, {file, counts});
}

std::vector<size_t> FindingsByLine(const CheckReport& report) {
  // A stable counting sort by line, findings without a line last: a grammar of thousands of
  // lines has a hundred thousand findings, in two passes.
  const auto& findings = report.Findings;
  size_t lines = 0;
  for (const Finding& finding : findings) {
    if (finding.Line > 0) lines = std::max(lines, static_cast<size_t>(finding.Line));
  }
  const auto bucket = [&](const Finding& finding) {
    return finding.Line > 0 ? static_cast<size_t>(finding.Line) - 1 : lines;
  };
  std::vector<size_t> start(lines + 2, 0);
  for (const Finding& finding : findings) ++start[bucket(finding) + 1];
  for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
  std::vector<size_t> order(findings.size());
  for (size_t i = 0; i < findings.size(); ++i) order[start[bucket(findings[i])]++] = i;
  return order;
}

std::string RenderCheck(std::string_view name, const CheckReport& report, Lang lang) {
  std::string text;
  RenderCheck(text, name, report, lang, [] {});
  return text;
}

void RenderCheck(std::string& text, std::string_view name, const CheckReport& report, Lang lang,
                 const std::function<void()>& piece, const WitnessSearches* searches) {
  // Details run down the file, so that a student can fix them top to bottom. Conflict findings
  // stand in the order of report.Conflicts.
  text += CheckSummary(name, report, lang);
  text += '\n';
  // A conflict's explanation is the larger part of the work: a batch of findings is written on
  // every core, each into its own text, and the texts are joined in order; while one batch is
  // joined and handed on, the next is being written.
  constexpr size_t kBatch = 4096;
  const std::vector<size_t> order = FindingsByLine(report);
  std::vector<std::string> parts(std::min(kBatch, order.size()));
  std::vector<std::string> ahead(parts.size());
  Pool& pool = Pool::Shared();
  const auto write = [&](size_t from, std::vector<std::string>& into) {
    const size_t count = std::min(kBatch, order.size() - from);
    pool.ForEach(count, [&](size_t k, size_t) {
      into[k].clear();
      AppendDetail(into[k], report, report.Findings[order[from + k]], lang, searches);
    });
  };
  if (!order.empty()) write(0, parts);
  for (size_t from = 0; from < order.size(); from += kBatch) {
    const size_t count = std::min(kBatch, order.size() - from);
    const size_t next = from + kBatch;
    std::future<void> written;
    if (next < order.size()) {
      written = std::async(std::launch::async, [&, next] { write(next, ahead); });
    }
    for (size_t k = 0; k < count; ++k) {
      text += parts[k];
      piece();
    }
    if (written.valid()) written.get();
    parts.swap(ahead);
  }
}

}  // namespace Orvane
