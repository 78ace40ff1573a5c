// Grading of the verdict on LL(1), of the driver's steps, and of a fixed grammar.
#include <algorithm>
#include <map>
#include <set>

#include "analysis/Check.h"
#include "analysis/Witness.h"
#include "exercise/GradingParts.h"
#include "parse/Run.h"
#include "parse/Token.h"
#include "repair/SameLanguage.h"
#include "text/Visible.h"

namespace Orvane {
namespace {

std::string YesNo(bool yes) { return Say(Lang::En, yes ? Phrase::Yes : Phrase::No); }

std::string CellList(const Grammar& grammar, const std::vector<CellConflict>& conflicts) {
  std::string text;
  for (const CellConflict& c : conflicts) text += (text.empty() ? "" : " ") + CellName(grammar, c);
  return text;
}

// How many stack symbols and tokens a step shows, as the steps view shows them.
constexpr size_t kStackShown = 12;
constexpr size_t kInputShown = 8;

// Symbols one space apart, an empty one as "", invisible characters spelt out.
void AppendSymbol(std::string& out, std::string_view symbol) {
  // An empty symbol is written as two quote marks, so it stays visible and out is no longer empty,
  // which keeps the space before the next symbol right.
  if (!out.empty()) out += ' ';
  if (symbol.empty()) {
    out += "\"\"";
  } else {
    AppendVisible(out, symbol);
  }
}

}  // namespace

// Runs the driver on the program and turns each step it reports into text, so that grading can
// compare and show steps after the run has ended. Accepted comes from the driver's own result, not
// from the last recorded step.
RightRun RunProgram(const Grammar& grammar, const std::string& program) {
  std::vector<TokenCls> tokens;
  Tokenize(program, tokens);
  RightRun run;
  const ParseRun parsed =
      RunParse(grammar, StartSymbol(grammar), tokens, [&](const ParseStep& step) {
        RightStep right;
        right.Kind = step.Kind;
        // The top of the stack is its last element; an empty stack is shown as the end marker,
        // which also avoids calling back() on it.
        right.Top = grammar.Name(step.Stack.empty() ? SymbolTable::kEnd
                                                    : StackSymbol(step.Tree, step.Stack.back()));
        right.Rule = step.Applied;
        if (step.Label != nullptr) right.Label = *step.Label;
        // Only the end nearest the top is kept, written from bottom to top: of 15 stack symbols,
        // those at indexes 3 to 14 are shown.
        const size_t shown = std::min(step.Stack.size(), kStackShown);
        for (size_t i = step.Stack.size() - shown; i < step.Stack.size(); ++i) {
          AppendSymbol(right.Stack, grammar.Name(StackSymbol(step.Tree, step.Stack[i])));
        }
        // The index may lie past the last token, where the unsigned subtraction would wrap;
        // remaining is then 0 and the loop below does not run. With 10 tokens, index 0 shows
        // tokens 0 to 7 and index 5 shows 5 to 9.
        const size_t remaining =
            step.TokenIndex < tokens.size() ? tokens.size() - step.TokenIndex : 0;
        const size_t end = step.TokenIndex + std::min(remaining, kInputShown);
        for (size_t i = step.TokenIndex; i < end; ++i) AppendSymbol(right.Input, tokens[i].Symbol);
        run.Steps.push_back(std::move(right));
      });
  run.Accepted = parsed.Accepted;
  return run;
}

// Words the driver's step the way GivenAction words an answer's, so that expected and given read
// alike side by side.
std::string StepAnswerText(const Grammar& grammar, const RightStep& step) {
  switch (step.Kind) {
    case StepKind::Match:
      return "match " + step.Top;
    case StepKind::Expand:
      return "expand " + RuleText(grammar, grammar.Rules[size_t(step.Rule)]);
    case StepKind::SkipEmpty:
      return "skip empty";
    case StepKind::Error:
      return "reject";
  }
  return {};
}

// Produces the item for the verdict, then an extra item for each distinct listed cell without a
// conflict, then one item per conflicting cell. The entries are gathered first, so the verdict and
// the lists may come in any order in the answer.
void GradeLL1(const GradeInput& in, Grading& out) {
  const Grammar& g = in.Key.Analysed;
  // Each claim with a sentence that shows it, as the check explains a conflict.
  out.Conflicts = in.Key.Conflicts;
  FindWitnesses(g, out.Conflicts);
  const std::vector<CellConflict>& conflicts = out.Conflicts;
  const AnswerEntry* verdict = nullptr;
  const AnswerEntry* listLine = nullptr;
  // Each listed cell stays paired with the entry that named it, because an extra cell is reported
  // against that entry.
  std::vector<std::pair<const AnswerEntry*, std::pair<std::string, std::string>>> listed;
  for (const AnswerEntry& entry : in.Entries) {
    if (entry.Kind == EntryKind::Verdict) {
      if (verdict != nullptr)
        out.Items.push_back(TwiceItem(Item(ItemKind::LL1), entry, verdict->Line));
      else
        verdict = &entry;
    } else if (entry.Kind == EntryKind::Conflicts) {
      if (listLine == nullptr) listLine = &entry;
      for (const auto& cell : entry.Cells) listed.emplace_back(&entry, cell);
    }
  }
  GradedItem item;
  item.Item = Item(ItemKind::LL1);
  const bool ll1 = conflicts.empty();
  item.Expected = YesNo(ll1);
  if (verdict != nullptr) {
    item.Given = YesNo(verdict->Yes);
    item.Line = verdict->Line;
  }
  // The verdict is right when it agrees with the conflict list being empty: with two conflicts ll1
  // is false, so "no" is right and "yes" is wrong. The null test must come first, as the other
  // branch reads through the pointer.
  item.Says = verdict == nullptr    ? Verdict::Missing
              : verdict->Yes == ll1 ? Verdict::Right
                                    : Verdict::Wrong;
  if (item.Says != Verdict::Right) {
    if (ll1) {
      item.Why = {Said(Phrase::ExIsLL1)};
    } else {
      item.Why = {Said(Phrase::ExNotLL1, {CellList(g, conflicts)})};
      // The reasons refer to conflicts by their index in out.Conflicts, so that list must not be
      // reordered afterwards.
      for (size_t c = 0; c < conflicts.size(); ++c)
        item.Why.push_back(Of(Reason::Kind::Conflict, c));
    }
  }
  out.Items.push_back(std::move(item));

  // Each conflicting cell listed or not; cells are matched by the names of the analysis.
  std::set<std::string> seen;
  for (const auto& [entry, cell] : listed) {
    const std::string name = CellItem(cell.first, cell.second);
    const bool conflicting = std::any_of(conflicts.begin(), conflicts.end(),
                                         [&](const auto& c) { return CellName(g, c) == name; });
    // The insert has to come first in this test: it also records the conflicting cells, which the
    // loop below looks up in seen. Were conflicting tested first, those names would not be
    // inserted and correctly listed cells would be graded as missing. A wrong cell listed twice
    // gives one extra item.
    if (!seen.insert(name).second || conflicting) continue;
    out.Items.push_back(ExtraItem(Item(ItemKind::Cell, cell.first, cell.second), *entry, name,
                                  {Said(Phrase::ExNoConflictHere, {name})}));
  }
  for (size_t c = 0; c < conflicts.size(); ++c) {
    const CellConflict& conflict = conflicts[c];
    GradedItem cell;
    cell.Item = Item(ItemKind::Cell, g.RowName(conflict.Row), g.ColumnName(conflict.Column));
    cell.Expected = Say(Lang::En, Phrase::ExConflictItem);
    const bool named = seen.contains(CellName(g, conflict));
    cell.Says = named ? Verdict::Right : Verdict::Missing;
    // A named cell implies that listLine is set, because seen is filled only from listed, and
    // listed only from entries that set listLine.
    if (named) {
      cell.Given = cell.Expected;
      cell.Line = listLine->Line;
    } else {
      cell.Why = {Of(Reason::Kind::ConflictLines, c)};
    }
    out.Items.push_back(std::move(cell));
  }
}

namespace {

// Compares what the driver did with what the answer claims at the same step. The action word is
// tested before Members or Rules is read, since an entry with another action need not have any.
bool SameStep(const Grammar& g, const RightStep& right, const AnswerEntry& entry) {
  switch (right.Kind) {
    case StepKind::Match:
      // The last match, of the end marker, is where the steps view says the program is accepted.
      return (entry.Action == "match" && entry.Members.front() == right.Top) ||
             (entry.Action == "accept" && right.Top == "$");
    case StepKind::Expand:
      // The rule number is checked for being negative before the cast, which would turn -1 into a
      // huge index.
      return entry.Action == "expand" && right.Rule >= 0 &&
             WritesRule(g, entry.Rules.front(), size_t(right.Rule));
    case StepKind::SkipEmpty:
      return entry.Action == "skip empty";
    case StepKind::Error:
      return entry.Action == "reject";
  }
  return false;
}

// Expects a match entry to have at least one member and an expand entry at least one rule, as
// front() on an empty list is undefined.
std::string GivenAction(const AnswerEntry& entry) {
  if (entry.Action == "match") return "match " + entry.Members.front();
  if (entry.Action == "expand") return "expand " + WrittenRuleText(entry.Rules.front());
  return entry.Action;
}

ItemRef StepItem(size_t step) { return Item(ItemKind::Step, {}, {}, step); }

}  // namespace

// Replays the program to get the right steps, then grades each one by its number. A wrong or
// missing step therefore does not affect the verdict on later ones. Whether the program is
// accepted is a separate item, added last.
void GradeSteps(const GradeInput& in, Grading& out) {
  const Grammar& g = in.Key.Analysed;
  const RightRun run = RunProgram(g, in.Asked.Program);
  const std::vector<RightStep>& steps = run.Steps;
  std::map<size_t, const AnswerEntry*> given;
  const AnswerEntry* accepted = nullptr;
  for (const AnswerEntry& entry : in.Entries) {
    if (entry.Kind == EntryKind::Accepted) {
      if (accepted != nullptr)
        out.Items.push_back(TwiceItem(Item(ItemKind::Accepted), entry, accepted->Line));
      else
        accepted = &entry;
    }
    if (entry.Kind != EntryKind::Step) continue;
    // In a run of 7 steps, an entry for step 8 is extra and is not filed in given; one for step 7
    // is filed and graded below.
    if (entry.Step > steps.size()) {
      out.Items.push_back(
          ExtraItem(StepItem(entry.Step), entry, GivenAction(entry),
                    {Said(Phrase::ExStepAfterEnd, {std::to_string(steps.size())})}));
    } else if (const auto [at, fresh] = given.emplace(entry.Step, &entry); !fresh) {
      out.Items.push_back(TwiceItem(StepItem(entry.Step), entry, at->second->Line));
    }
  }
  for (size_t k = 0; k < steps.size(); ++k) {
    const RightStep& right = steps[k];
    GradedItem item;
    // Answers number the steps from 1, the vector from 0, hence k + 1 here and in the lookup.
    item.Item = StepItem(k + 1);
    item.Expected = StepAnswerText(g, right);
    const auto at = given.find(k + 1);
    if (at != given.end()) {
      item.Given = GivenAction(*at->second);
      item.Line = at->second->Line;
    }
    item.Says = at == given.end()                 ? Verdict::Missing
                : SameStep(g, right, *at->second) ? Verdict::Right
                                                  : Verdict::Wrong;
    // The state the step starts from, and where the driver stops, lead to the right action
    // without naming it: a hint each, never shown at grading.
    if (item.Says != Verdict::Right) {
      item.Why = {Indent(Said(Phrase::ExStepState, {right.Stack, right.Input}))};
      if (right.Kind == StepKind::Error) item.Why.push_back(Indent(Plain(right.Label)));
    }
    out.Items.push_back(std::move(item));
  }
  GradedItem item;
  item.Item = Item(ItemKind::Accepted);
  item.Expected = YesNo(run.Accepted);
  if (accepted != nullptr) {
    item.Given = YesNo(accepted->Yes);
    item.Line = accepted->Line;
  }
  item.Says = accepted == nullptr             ? Verdict::Missing
              : accepted->Yes == run.Accepted ? Verdict::Right
                                              : Verdict::Wrong;
  if (item.Says != Verdict::Right) {
    // As numbering starts at 1, the count is also the number of the last step. A run without steps
    // has no label to quote, so the text below stays empty instead of calling back() on an empty
    // vector.
    const std::string last = std::to_string(steps.size());
    // Where the run ends would count its steps: a hint, not shown at grading.
    item.Why = {Indent(run.Accepted ? Said(Phrase::ExAcceptedYes, {last})
                                    : Said(Phrase::ExAcceptedNo,
                                           {last, steps.empty() ? "" : steps.back().Label}))};
  }
  out.Items.push_back(std::move(item));
}

// Grades the answer's grammar on three points: whether it is LL(1), whether it has the exercise's
// language, and whether it keeps the start symbol. Lines that cannot be read are reported as items
// of their own, and grading goes on with the lines that can.
void GradeFix(const CheckReport& key, const LanguageListing* sentences, std::string_view answer,
              Grading& out) {
  const GrammarAnswer written = ReadGrammarAnswer(answer);
  for (const AnswerEntry& entry : written.Unreadable) out.Items.push_back(UnreadableItem(entry));
  CheckReport check = CheckGrammar(written.Lines);
  // Asked before the grammar and the conflicts are moved out of check below, while the report is
  // still whole.
  const bool isLL1 = check.IsLL1();
  // The grading shares ownership of the answer's grammar, so it outlives this call together with
  // the conflicts, whose rows and columns are numbered by that grammar and not by the exercise's.
  auto theirs = std::make_shared<const Grammar>(std::move(check.Analysed));
  out.Theirs = theirs;
  out.Conflicts = std::move(check.Conflicts);
  GradedItem ll1;
  ll1.Item = Item(ItemKind::LL1);
  ll1.Expected = YesNo(true);
  GradedItem same;
  same.Item = Item(ItemKind::Language);
  same.Expected = YesNo(true);
  // Without rules there is nothing to compare, and no row 0 for the start symbol either, so this
  // returns before the start item is built.
  if (theirs->Rows() == 0) {
    ll1.Says = same.Says = Verdict::Missing;
    ll1.Why = same.Why = {Said(Phrase::ExFixNoRules)};
    out.Items.push_back(std::move(ll1));
    out.Items.push_back(std::move(same));
    return;
  }
  ll1.Given = YesNo(isLL1);
  ll1.Says = isLL1 ? Verdict::Right : Verdict::Wrong;
  if (!isLL1) {
    ll1.Why = {Said(Phrase::ExFixNotLL1, {CellList(*theirs, out.Conflicts)})};
    for (size_t c = 0; c < out.Conflicts.size(); ++c)
      ll1.Why.push_back(Of(Reason::Kind::ConflictLines, c));
  }
  // A listing of the exercise's sentences is used when the caller has one; otherwise the
  // comparison starts from its grammar, with kSameLanguageTokens as the limit. The length reached
  // is stored in ComparedUpTo beside the verdict.
  const LanguageComparison compared =
      sentences != nullptr ? CompareLanguages(*sentences, *theirs)
                           : CompareLanguages(key.Analysed, *theirs, kSameLanguageTokens);
  same.Given = YesNo(compared.Same);
  same.Says = compared.Same ? Verdict::Right : Verdict::Wrong;
  if (!compared.Same) {
    // Both calls above pass the exercise first, so OnlyInFirst means a sentence that the answer's
    // grammar lacks. Swapping the arguments would reverse the explanation.
    const Phrase which = compared.OnlyInFirst ? Phrase::ExFixOnlyExercise : Phrase::ExFixOnlyGiven;
    // An empty counterexample is the empty sentence, which gets a phrase of its own because
    // quoting it would show nothing.
    same.Why = {compared.Counterexample.empty() ? Said(which, {}, {Said(Phrase::ExEmptySentence)})
                                                : Said(which, {compared.Counterexample})};
  }
  out.ComparedUpTo = compared.UpTo;
  out.Items.push_back(std::move(ll1));
  out.Items.push_back(std::move(same));
  // The question asks for the same start symbol: the first rule's left side, as everywhere.
  GradedItem start;
  start.Item = Item(ItemKind::Start);
  start.Expected = key.Analysed.RowName(0);
  start.Given = theirs->RowName(0);
  // The names are compared as text because each grammar numbers its symbols for itself.
  start.Says = start.Given == start.Expected ? Verdict::Right : Verdict::Wrong;
  if (start.Says != Verdict::Right) {
    start.Why = {Said(Phrase::ExFixOtherStart, {start.Expected, start.Given})};
  }
  out.Items.push_back(std::move(start));
}

}  // namespace Orvane
