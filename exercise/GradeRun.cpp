// Grading of the verdict on LL(1), of the driver's steps, and of a fixed grammar.
#include <algorithm>
#include <map>
#include <set>

#include "analysis/Check.h"
#include "analysis/Witness.h"
#include "exercise/ExerciseWhy.h"
#include "exercise/GradingParts.h"
#include "parse/Token.h"
#include "repair/SameLanguage.h"
#include "views/Trace.h"

namespace Orvane {
namespace {

std::string YesNo(bool yes) { return Say(Lang::En, yes ? Phrase::Yes : Phrase::No); }

std::vector<std::string> ConflictLines(const Grammar& grammar,
                                       const std::vector<CellConflict>& conflicts, Lang lang) {
  std::vector<std::string> lines;
  for (const CellConflict& conflict : conflicts) {
    lines.push_back(SummariseConflict(grammar, conflict, lang));
  }
  return lines;
}

std::string CellList(const Grammar& grammar, const std::vector<CellConflict>& conflicts) {
  std::string text;
  for (const CellConflict& c : conflicts) text += (text.empty() ? "" : " ") + CellName(grammar, c);
  return text;
}

}  // namespace

void GradeLL1(const GradeInput& in, Grading& out) {
  const Grammar& g = in.Key.Analysed;
  const Lang lang = in.Language;
  // Each claim with a sentence that shows it, as the check explains a conflict.
  std::vector<CellConflict> conflicts = in.Key.Conflicts;
  FindWitnesses(g, conflicts);
  const AnswerEntry* verdict = nullptr;
  const AnswerEntry* listLine = nullptr;
  std::vector<std::pair<const AnswerEntry*, std::pair<std::string, std::string>>> listed;
  for (const AnswerEntry& entry : in.Entries) {
    if (entry.Kind == EntryKind::Verdict) {
      if (verdict != nullptr)
        out.Items.push_back(TwiceItem("LL(1)", entry, verdict->Line, lang));
      else
        verdict = &entry;
    } else if (entry.Kind == EntryKind::Conflicts) {
      if (listLine == nullptr) listLine = &entry;
      for (const auto& cell : entry.Cells) listed.emplace_back(&entry, cell);
    }
  }
  GradedItem item;
  item.Item = "LL(1)";
  const bool ll1 = conflicts.empty();
  item.Expected = YesNo(ll1);
  if (verdict != nullptr) {
    item.Given = YesNo(verdict->Yes);
    item.Line = verdict->Line;
  }
  item.Says = verdict == nullptr    ? Verdict::Missing
              : verdict->Yes == ll1 ? Verdict::Right
                                    : Verdict::Wrong;
  if (item.Says != Verdict::Right) {
    if (ll1) {
      item.Why = {Say(lang, Phrase::ExIsLL1)};
    } else {
      item.Why = {Say(lang, Phrase::ExNotLL1, {CellList(g, conflicts)})};
      const auto lines = ConflictLines(g, conflicts, lang);
      item.Why.insert(item.Why.end(), lines.begin(), lines.end());
    }
  }
  out.Items.push_back(std::move(item));

  // Each conflicting cell listed or not; cells are matched by the names of the analysis.
  std::set<std::string> seen;
  for (const auto& [entry, cell] : listed) {
    const std::string name = CellItem(cell.first, cell.second);
    const bool conflicting = std::any_of(conflicts.begin(), conflicts.end(),
                                         [&](const auto& c) { return CellName(g, c) == name; });
    if (!seen.insert(name).second || conflicting) continue;
    out.Items.push_back(
        ExtraItem(name, *entry, name, {Say(lang, Phrase::ExNoConflictHere, {name})}));
  }
  for (const CellConflict& conflict : conflicts) {
    GradedItem cell;
    cell.Item = CellName(g, conflict);
    cell.Expected = Say(Lang::En, Phrase::ExConflictItem);
    const bool named = seen.contains(cell.Item);
    cell.Says = named ? Verdict::Right : Verdict::Missing;
    if (named) {
      cell.Given = cell.Expected;
      cell.Line = listLine->Line;
    } else {
      cell.Why = ExplainConflict(g, conflict, lang);
    }
    out.Items.push_back(std::move(cell));
  }
}

namespace {

struct RightStep {
  StepKind Kind;
  std::string Symbol;  // match: the terminal
  std::int32_t Rule;   // expand: the rule
  std::string Action;  // as the answer writes it
  std::string Stack;   // the top symbols, lowest first
  std::string Input;   // the current token first
  std::string Label;   // error: the root's label
};

std::string Spaced(const std::vector<std::string_view>& symbols) {
  std::string text;
  for (const std::string_view s : symbols) AppendStepSymbol(text, s, text.empty());
  return text;
}

bool SameStep(const Grammar& g, const RightStep& right, const AnswerEntry& entry) {
  switch (right.Kind) {
    case StepKind::Match:
      return entry.Action == "match" && entry.Members.front() == right.Symbol;
    case StepKind::Expand:
      return entry.Action == "expand" && right.Rule >= 0 &&
             WritesRule(g, entry.Rules.front(), size_t(right.Rule));
    case StepKind::SkipEmpty:
      return entry.Action == "skip empty";
    case StepKind::Error:
      return entry.Action == "reject";
  }
  return false;
}

std::string GivenAction(const AnswerEntry& entry) {
  if (entry.Action == "match") return "match " + entry.Members.front();
  if (entry.Action == "expand") return "expand " + WrittenRuleText(entry.Rules.front());
  return entry.Action;
}

}  // namespace

void GradeSteps(const GradeInput& in, Grading& out) {
  const Grammar& g = in.Key.Analysed;
  const Lang lang = in.Language;
  std::vector<TokenCls> tokens;
  Tokenize(in.Asked.Program, tokens);
  std::vector<RightStep> steps;
  const ParseRun trace = TraceParse(
      g, StartSymbol(g), tokens,
      [&](const TraceRow& row) {
        RightStep step{row.Kind, {}, -1, {}, Spaced(row.Stack), Spaced(row.Input), {}};
        const std::string top = row.Stack.empty() ? "$" : std::string(row.Stack.back());
        switch (row.Kind) {
          case StepKind::Match:
            step.Symbol = top;
            step.Action = "match " + top;
            break;
          case StepKind::Expand:
            step.Action = "expand " + row.Action;
            break;
          case StepKind::SkipEmpty:
            step.Action = "skip empty";
            break;
          case StepKind::Error:
            step.Action = "reject";
            step.Label = row.Action;
            break;
        }
        steps.push_back(std::move(step));
      },
      {}, Lang::En);
  // The rule of each expansion, from the rule text the trace gives.
  for (RightStep& step : steps) {
    if (step.Kind != StepKind::Expand) continue;
    for (size_t r = 0; r < g.Rules.size(); ++r) {
      if ("expand " + RuleAnswerText(g, r) == step.Action) step.Rule = std::int32_t(r);
    }
  }
  std::map<size_t, const AnswerEntry*> given;
  const AnswerEntry* accepted = nullptr;
  for (const AnswerEntry& entry : in.Entries) {
    if (entry.Kind == EntryKind::Accepted) {
      if (accepted != nullptr)
        out.Items.push_back(TwiceItem("accepted", entry, accepted->Line, lang));
      else
        accepted = &entry;
    }
    if (entry.Kind != EntryKind::Step) continue;
    const std::string name = "step " + std::to_string(entry.Step);
    if (entry.Step > steps.size()) {
      out.Items.push_back(
          ExtraItem(name, entry, GivenAction(entry),
                    {Say(lang, Phrase::ExStepAfterEnd, {std::to_string(steps.size())})}));
    } else if (const auto [at, fresh] = given.emplace(entry.Step, &entry); !fresh) {
      out.Items.push_back(TwiceItem(name, entry, at->second->Line, lang));
    }
  }
  for (size_t k = 0; k < steps.size(); ++k) {
    const RightStep& right = steps[k];
    GradedItem item;
    item.Item = "step " + std::to_string(k + 1);
    item.Expected = right.Action;
    const auto at = given.find(k + 1);
    if (at != given.end()) {
      item.Given = GivenAction(*at->second);
      item.Line = at->second->Line;
    }
    item.Says = at == given.end()                 ? Verdict::Missing
                : SameStep(g, right, *at->second) ? Verdict::Right
                                                  : Verdict::Wrong;
    if (item.Says != Verdict::Right) {
      item.Why = {Say(lang, Phrase::ExStepState, {right.Action, right.Stack, right.Input})};
      if (right.Kind == StepKind::Error) item.Why.push_back(right.Label);
    }
    out.Items.push_back(std::move(item));
  }
  GradedItem item;
  item.Item = "accepted";
  item.Expected = YesNo(trace.Accepted);
  if (accepted != nullptr) {
    item.Given = YesNo(accepted->Yes);
    item.Line = accepted->Line;
  }
  item.Says = accepted == nullptr               ? Verdict::Missing
              : accepted->Yes == trace.Accepted ? Verdict::Right
                                                : Verdict::Wrong;
  if (item.Says != Verdict::Right) {
    const std::string last = std::to_string(steps.size());
    item.Why = {trace.Accepted ? Say(lang, Phrase::ExAcceptedYes, {last})
                               : Say(lang, Phrase::ExAcceptedNo,
                                     {last, steps.empty() ? "" : steps.back().Label})};
  }
  out.Items.push_back(std::move(item));
}

void GradeFix(const CheckReport& key, std::string_view answer, Lang lang, Grading& out) {
  const GrammarAnswer written = ReadGrammarAnswer(answer);
  for (const AnswerEntry& entry : written.Unreadable)
    out.Items.push_back(UnreadableItem(entry, lang));
  const CheckReport check = CheckGrammar(written.Lines);
  const Grammar& theirs = check.Analysed;
  GradedItem ll1;
  ll1.Item = "LL(1)";
  ll1.Expected = YesNo(true);
  GradedItem same;
  same.Item = Say(Lang::En, Phrase::ExItemLanguage);
  same.Expected = YesNo(true);
  if (theirs.Rows() == 0) {
    ll1.Says = same.Says = Verdict::Missing;
    ll1.Why = same.Why = {Say(lang, Phrase::ExFixNoRules)};
    out.Items.push_back(std::move(ll1));
    out.Items.push_back(std::move(same));
    return;
  }
  ll1.Given = YesNo(check.IsLL1());
  ll1.Says = check.IsLL1() ? Verdict::Right : Verdict::Wrong;
  if (!check.IsLL1()) {
    ll1.Why = {Say(lang, Phrase::ExFixNotLL1, {CellList(theirs, check.Conflicts)})};
    for (const CellConflict& conflict : check.Conflicts) {
      for (const std::string& line : ExplainConflict(theirs, conflict, lang))
        ll1.Why.push_back(line);
    }
  }
  const LanguageComparison compared = CompareLanguages(key.Analysed, theirs, kSameLanguageTokens);
  same.Given = YesNo(compared.Same);
  same.Says = compared.Same ? Verdict::Right : Verdict::Wrong;
  if (!compared.Same) {
    const std::string sentence = compared.Counterexample.empty()
                                     ? Say(lang, Phrase::ExEmptySentence)
                                     : compared.Counterexample;
    same.Why = {Say(lang, compared.OnlyInFirst ? Phrase::ExFixOnlyExercise : Phrase::ExFixOnlyGiven,
                    {sentence})};
  }
  out.Note = Say(lang, Phrase::ExFixNote, {std::to_string(compared.UpTo)});
  out.Items.push_back(std::move(ll1));
  out.Items.push_back(std::move(same));
}

}  // namespace Orvane
