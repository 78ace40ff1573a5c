#include "repair/Fix.h"

#include <iterator>

#include <algorithm>

#include "parse/Driver.h"
#include "repair/Ambiguity.h"
#include "repair/Inline.h"
#include "repair/Rewrite.h"
#include "text/Text.h"

namespace Orvane {

const char* KindName(FixStepKind kind) {
  constexpr const char* kNames[] = {"unproductive",   "unreachable", "duplicate",  "substitute",
                                    "left-recursion", "cycle",       "left-factor"};
  static_assert(std::size(kNames) == size_t(FixStepKind::LeftFactor) + 1,
                "one for every FixStepKind");
  return kNames[size_t(kind)];
}

std::string FixStepText(const FixStep& step, Lang lang) {
  return Say(lang, step.Why, step.WhyArgs);
}

std::string AmbiguityText(const FixResult& result, Lang lang) {
  return result.Ambiguity.empty() ? std::string()
                                  : Say(lang, Phrase::FixAmbiguous, result.Ambiguity);
}

namespace {

// Inlining is tried on grammars of this size at most, a few rounds, each inlining bounded.
constexpr size_t kInlineRules = 200;
constexpr size_t kInlineRounds = 8;
constexpr size_t kInlineAlternatives = 400;

struct Attempt {
  Rewriting Rewritten;
  CheckReport Check;
};

Attempt Rewrite(const std::vector<std::string>& lines) {
  Attempt attempt;
  // The grammar as read, rewritten over its symbols and written out as text.
  attempt.Rewritten = RewriteTowardsLL1(BuildGrammar(lines, [](const std::string&) {}));
  // The new grammar read back and checked like any other, witnesses included.
  attempt.Check = CheckGrammar(SplitText(attempt.Rewritten.Grammar, "\r\n"));
  return attempt;
}

// A conflict the transformations leave may go once a nonterminal of it is put in place where it
// is used: its alternatives then stand beside the others and can be factored. Each round keeps
// the first inlining that leaves fewer conflicts, until none does.
void InlineAtConflicts(Attempt& best, std::vector<FixStep>& steps) {
  for (size_t round = 0; round < kInlineRounds && !best.Check.Conflicts.empty(); ++round) {
    const Grammar& grammar = best.Check.Analysed;
    if (grammar.Rules.size() > kInlineRules) return;
    std::vector<size_t> tried;
    bool better = false;
    for (const CellConflict& conflict : best.Check.Conflicts) {
      const size_t row = conflict.Row;
      if (std::find(tried.begin(), tried.end(), row) != tried.end()) continue;
      tried.push_back(row);
      const auto inlined = InlineRow(grammar, row, kInlineAlternatives);
      if (!inlined) continue;
      Attempt next = Rewrite(*inlined);
      if (next.Check.Conflicts.size() >= best.Check.Conflicts.size()) continue;
      FixStep step;
      step.Kind = FixStepKind::Substitute;
      step.Nonterminal = grammar.RowName(row);
      step.Before = LinesUsing(grammar, row);
      // The lines that changed: those that used the row.
      const std::vector<std::string> unchanged = GrammarLines(grammar);
      for (const std::string& line : *inlined) {
        if (std::find(unchanged.begin(), unchanged.end(), line) == unchanged.end())
          step.After.push_back(line);
      }
      step.Why = Phrase::FixInline;
      step.WhyArgs = {grammar.RowName(row), CellName(grammar, conflict)};
      steps.push_back(std::move(step));
      steps.insert(steps.end(), next.Rewritten.Steps.begin(), next.Rewritten.Steps.end());
      best = std::move(next);
      better = true;
      break;
    }
    if (!better) return;
  }
}

}  // namespace

namespace {

bool Accepts(const Grammar& grammar, const std::vector<SymbolId>& sentence) {
  return !ParseProgram(grammar, StartSymbol(grammar), JoinSymbols(grammar, sentence)).Failed();
}

// The dangling else's kind of conflict: the cell keeps a rule by FOLLOW where another rule, by
// FIRST, would match the lookahead at once, and a sentence that needs the FIRST rule is rejected
// by the parser built from the table. A textbook keeps the FIRST rule instead; whether the
// parser with that choice accepts both examples is checked by running it.
void PreferFirst(FixResult& result) {
  const Grammar& grammar = result.Check.Analysed;
  for (const CellConflict& conflict : result.Check.Conflicts) {
    if (conflict.Claims.empty() || !conflict.Claims[0].ViaFollow) continue;
    for (size_t k = 1; k < conflict.Claims.size() && k < conflict.Witnesses.size(); ++k) {
      const TableClaim& losing = conflict.Claims[k];
      const Witness& needs = conflict.Witnesses[k];
      if (losing.ViaFollow || !needs.Found || Accepts(grammar, needs.Sentence)) continue;
      Grammar textbook = grammar;
      textbook.Table.At(conflict.Row, conflict.Column) =
          static_cast<std::int32_t>(losing.RuleIndex);
      const Witness& kept = conflict.Witnesses[0];
      result.PreferFirstAcceptsBoth =
          Accepts(textbook, needs.Sentence) && (!kept.Found || Accepts(textbook, kept.Sentence));
      result.PreferFirst = {CellName(grammar, conflict),
                            RuleText(grammar, grammar.Rules[conflict.Claims[0].RuleIndex]),
                            JoinSymbols(grammar, needs.Sentence),
                            RuleText(grammar, grammar.Rules[losing.RuleIndex])};
      return;
    }
  }
}

}  // namespace

std::string PreferFirstText(const FixResult& result, Lang lang) {
  if (result.PreferFirst.empty()) return {};
  return Say(lang,
             result.PreferFirstAcceptsBoth ? Phrase::FixPreferFirstAccepts : Phrase::FixPreferFirst,
             result.PreferFirst);
}

FixResult FixGrammar(const std::vector<std::string>& lines) {
  FixResult result;
  Attempt attempt = Rewrite(lines);
  result.Steps = std::move(attempt.Rewritten.Steps);
  InlineAtConflicts(attempt, result.Steps);
  result.Grammar = std::move(attempt.Rewritten.Grammar);
  result.Check = std::move(attempt.Check);
  // A conflict left may be proven ambiguous.
  if (!result.Check.Conflicts.empty()) result.Ambiguity = ProveAmbiguity(result.Check);
  if (!result.Ambiguity.empty()) PreferFirst(result);
  return result;
}

}  // namespace Orvane
