/*
 * Words the reasons why a nullable, FIRST, FOLLOW or table cell answer is right or wrong. For
 * nullable and FIRST it replays a fixed point over the rules, notes the round in which each row
 * gained the fact, and walks back through earlier rounds; FOLLOW is traced from row to row with a
 * list of rows seen. A cell's explanation starts with the rule's claim and then borrows one of
 * those proofs. The grammar's sets must be computed beforehand, because the proofs read them.
 */
#include "study/ExerciseWhy.h"

#include <limits>

#include "grammar/First.h"
#include "study/Conflicts.h"

namespace Orvane {
namespace {

// Being the largest value, it makes an unsettled row fail the test round_[row] < round without a
// special case.
constexpr size_t kUnknown = std::numeric_limits<size_t>::max();

// A negative result means there is no row, so it must be tested before it is used as an index.
std::int32_t RowOf(const Grammar& grammar, SymbolId symbol) {
  return SymbolTable::IsTerminal(symbol) ? -1 : grammar.Symbols.Row(symbol);
}

// FIRST of a terminal is the terminal itself; only nonterminals have a stored set.
bool InFirst(const Grammar& grammar, SymbolId symbol, SymbolId member) {
  if (SymbolTable::IsTerminal(symbol)) return symbol == member;
  const std::int32_t row = RowOf(grammar, symbol);
  return row >= 0 && grammar.FirstSets[size_t(row)].Contains(member);
}

// What vanishes before position at, as one text ("B C"), or "" when nothing comes first.
std::string Before(const Grammar& grammar, const Rule& rule, size_t at) {
  return JoinSymbols(grammar, std::vector<SymbolId>(rule.Rhs.begin(), rule.Rhs.begin() + long(at)));
}

// The round of the plain fixed point in which each row first held the fact: a proof that
// follows rounds downwards always ends. Rows without the fact keep kUnknown.
class Rounds {
 public:
  // With A := B and B := b, asked about b, round 0 settles B and round 1 settles A. The loop ends
  // after a pass that settles no new row, so there is at most one pass more than there are rows.
  Rounds(const Grammar& grammar, AskedFact fact, SymbolId symbol)
      : grammar_(grammar), fact_(fact), symbol_(symbol), round_(grammar.Rows(), kUnknown) {
    for (size_t round = 0;; ++round) {
      bool changed = false;
      for (size_t r = 0; r < grammar.Rules.size(); ++r) {
        const auto row = size_t(RowOf(grammar, grammar.Rules[r].Lhs));
        // The first round found is kept, which is what lets a proof step down to smaller numbers.
        if (round_[row] != kUnknown) continue;
        // Rows settled earlier in this same pass do not count, since Settled compares strictly. If
        // B := b stands before A := B, A still waits for round 1, and its reason rests on a
        // strictly lower round.
        if (Reason(r, round).Found) round_[row] = round, changed = true;
      }
      if (!changed) break;
    }
  }

  // How rule r shows the fact for its left side (FIRST, nullable) or for a row of its right
  // side (FOLLOW), using only rows settled before round.
  struct Step {
    bool Found = false;
    size_t Rule = 0;
    size_t At = 0;              // the position that gives the member
    std::int32_t Through = -1;  // the row the reason rests on, or -1
  };
  Step Reason(size_t r, size_t round) const {
    const Rule& rule = grammar_.Rules[r];
    if (fact_ == AskedFact::Nullable) {
      for (const SymbolId s : rule.Rhs) {
        if (s == SymbolTable::kHash || s == SymbolTable::kEmpty) return {true, r, 0, -1};
        const std::int32_t row = RowOf(grammar_, s);
        // A terminal, or a nonterminal not yet known to vanish, blocks the whole rule for this
        // round.
        if (row < 0 || !Settled(size_t(row), round)) return {};
      }
      return {true, r, 0, -1};
    }
    for (size_t i = 0; i < rule.Rhs.size(); ++i) {
      const SymbolId s = rule.Rhs[i];
      if (s == SymbolTable::kHash || s == SymbolTable::kEmpty) break;
      if (s == symbol_) return {true, r, i, -1};
      const std::int32_t row = RowOf(grammar_, s);
      if (row < 0) break;
      // The set says that the fact holds in the end, Settled that it was found in an earlier
      // round. Without the second test, two rows could each give the other as their reason.
      if (grammar_.FirstSets[size_t(row)].Contains(symbol_) && Settled(size_t(row), round)) {
        return {true, r, i, row};
      }
      // The finished Nullable answer is used here, not rounds: the proof names the vanishing
      // symbols but does not prove that they vanish.
      if (!grammar_.Nullable[size_t(row)]) break;
    }
    return {};
  }
  bool Settled(size_t row, size_t round) const { return round_[row] < round; }
  size_t Of(size_t row) const { return round_[row]; }

 private:
  const Grammar& grammar_;
  AskedFact fact_;
  SymbolId symbol_;
  std::vector<size_t> round_;
};

// Starts at the asked row and follows Through until a rule shows the symbol directly. For A := B
// and B := b, the first step takes A to B and the second ends at b. A row without the fact gives
// an empty list.
std::vector<std::string> ProveFirstOrNullable(const Grammar& grammar, AskedFact fact, size_t row,
                                              SymbolId symbol, Lang lang) {
  const Rounds rounds(grammar, fact, symbol);
  std::vector<std::string> steps;
  for (std::int32_t at = std::int32_t(row); at >= 0;) {
    const size_t round = rounds.Of(size_t(at));
    if (round == kUnknown) break;
    Rounds::Step step;
    for (size_t r = 0; r < grammar.Rules.size() && !step.Found; ++r) {
      // Asking with the row's own round sees exactly the rows that were settled when the
      // constructor asked, so the reason is found again without having been stored.
      if (RowOf(grammar, grammar.Rules[r].Lhs) == at) step = rounds.Reason(r, round);
    }
    if (!step.Found) break;
    const Rule& rule = grammar.Rules[step.Rule];
    const std::string text = RuleText(grammar, rule);
    if (fact == AskedFact::Nullable) {
      steps.push_back(
          Say(lang, PushesNothing(rule) ? Phrase::ExNullableEmpty : Phrase::ExNullableBy, {text}));
      // Nullability is explained by one rule only; the symbols on its right side are not followed
      // further.
      break;
    }
    const std::string before = Before(grammar, rule, step.At);
    const std::string after = before.empty() ? "" : Say(lang, Phrase::ExAfterVanishing, {before});
    if (step.Through < 0) {
      steps.push_back(Say(lang, Phrase::ExFirstStarts, {text, grammar.Name(symbol), after}));
    } else {
      steps.push_back(
          Say(lang, Phrase::ExFirstThrough,
              {text, grammar.Name(symbol), grammar.RowName(size_t(step.Through)), after}));
    }
    at = step.Through;
  }
  return steps;
}

// FOLLOW: the first reason found, then, when it rests on the left side's FOLLOW, the reason of
// that, each row at most once.
std::vector<std::string> ProveFollow(const Grammar& grammar, size_t row, SymbolId symbol,
                                     Lang lang) {
  std::vector<std::string> steps;
  std::vector<bool> seen(grammar.Rows(), false);
  for (size_t at = row; !seen[at];) {
    // Marking rows bounds the walk: two rows whose FOLLOW sets feed each other cannot send it
    // round for ever.
    seen[at] = true;
    // The end marker follows the start symbol, row 0, by definition, so no rule is needed.
    if (at == 0 && symbol == SymbolTable::kEnd) {
      steps.push_back(Say(lang, Phrase::ExFollowStart, {grammar.RowName(0)}));
      return steps;
    }
    std::int32_t next = -1;
    std::string handOn;
    for (const Rule& rule : grammar.Rules) {
      const auto lhs = size_t(RowOf(grammar, rule.Lhs));
      for (size_t i = 0; i < rule.Rhs.size(); ++i) {
        if (RowOf(grammar, rule.Rhs[i]) != std::int32_t(at)) continue;
        // What can come directly after this occurrence: FIRST of the rest of the right side.
        const SymbolSet rest = FirstOfSequence(grammar, rule.Rhs, i + 1);
        if (rest.Contains(symbol)) {
          steps.push_back(
              Say(lang, Phrase::ExFollowFirst,
                  {RuleText(grammar, rule), grammar.Name(symbol), grammar.RowName(at)}));
          return steps;
        }
        const bool vanishes = i + 1 == rule.Rhs.size() || rest.Contains(SymbolTable::kHash);
        // Only the first way through a left side is kept, and the scan goes on, since a later rule
        // that shows the symbol directly ends the proof at once and makes this step needless.
        if (vanishes && next < 0 && !seen[lhs] && grammar.FollowSets[lhs].Contains(symbol)) {
          next = std::int32_t(lhs);
          handOn = Say(lang, Phrase::ExFollowFollow,
                       {RuleText(grammar, rule), grammar.RowName(at), grammar.Name(symbol),
                        grammar.RowName(lhs)});
        }
      }
    }
    if (next < 0) break;
    steps.push_back(handOn);
    at = size_t(next);
  }
  return steps;
}

}  // namespace

std::vector<std::string> WhyHolds(const Grammar& grammar, AskedFact fact, size_t row,
                                  SymbolId symbol, Lang lang) {
  // The FIRST search stops at kHash before comparing it with the symbol, so this question can only
  // be answered as one about vanishing.
  if (fact == AskedFact::First && symbol == SymbolTable::kHash) fact = AskedFact::Nullable;
  std::vector<std::string> steps = fact == AskedFact::Follow
                                       ? ProveFollow(grammar, row, symbol, lang)
                                       : ProveFirstOrNullable(grammar, fact, row, symbol, lang);
  if (fact == AskedFact::Nullable && !steps.empty()) {
    // A nullable proof has at most one sentence, and it is wrapped into the answer here.
    steps.front() = Say(lang, Phrase::ExIsNullable, {grammar.RowName(row), steps.front()});
  }
  return steps;
}

// Does not test that the fact is false; the caller must already know it.
std::vector<std::string> WhyNot(const Grammar& grammar, AskedFact fact, size_t row, SymbolId symbol,
                                Lang lang) {
  if (fact == AskedFact::First && symbol == SymbolTable::kHash) fact = AskedFact::Nullable;
  const std::string& name = grammar.RowName(row);
  switch (fact) {
    case AskedFact::Nullable:
      return {Say(lang, Phrase::ExIsNotNullable, {name, Say(lang, Phrase::ExNotNullable, {name})})};
    case AskedFact::First:
      return {Say(lang, Phrase::ExNotFirst, {name, grammar.Name(symbol)})};
    case AskedFact::Follow:
      return {Say(lang, Phrase::ExNotFollow, {name, grammar.Name(symbol)})};
  }
  return {};
}

std::vector<std::string> WhyInCell(const Grammar& grammar, size_t row, size_t column, size_t rule,
                                   Lang lang) {
  const Rule& r = grammar.Rules[rule];
  // The last column belongs to the end marker and is not looked up among the symbols.
  const SymbolId symbol =
      column < grammar.EndColumn() ? grammar.Symbols.ColumnSymbol(column) : SymbolTable::kEnd;
  const SymbolSet first = FirstOfSequence(grammar, r.Rhs, 0);
  // ViaFollow is worked out from FIRST of the right side alone: if the symbol is missing there,
  // the claim is taken to come from FOLLOW.
  const TableClaim claim{row, column, rule, symbol, !first.Contains(symbol), true};
  std::vector<std::string> steps{
      Say(lang, Phrase::ExCellHolds, {RuleText(grammar, r), ClaimReason(grammar, claim, lang)})};
  std::vector<std::string> more;
  if (!claim.ViaFollow) {
    // Looks for the nonterminal that supplies the symbol. For the right side "B c" and symbol c,
    // with B nullable and without c in its FIRST, the loop passes B and stops at the terminal c,
    // which needs no further proof.
    for (size_t i = 0; i < r.Rhs.size(); ++i) {
      const std::int32_t x = RowOf(grammar, r.Rhs[i]);
      if (x >= 0 && InFirst(grammar, r.Rhs[i], symbol)) {
        more = WhyHolds(grammar, AskedFact::First, size_t(x), symbol, lang);
        break;
      }
      if (x < 0 || !grammar.Nullable[size_t(x)]) break;
    }
  } else {
    more = WhyHolds(grammar, AskedFact::Follow, row, symbol, lang);
  }
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

std::vector<std::string> WhyNotInCell(const Grammar& grammar, size_t row, size_t column,
                                      size_t rule, Lang lang) {
  const Rule& r = grammar.Rules[rule];
  const std::string text = RuleText(grammar, r);
  // The row is checked first, because FIRST and FOLLOW matter only in the row of the rule's own
  // left side.
  if (RowOf(grammar, r.Lhs) != std::int32_t(row)) {
    return {Say(
        lang, Phrase::ExCellNotHolds,
        {text, Say(lang, Phrase::ExOtherRow, {text, grammar.Name(r.Lhs), grammar.RowName(row)})})};
  }
  const std::string& symbol = grammar.ColumnName(column);
  const std::string rhs = JoinSymbols(grammar, r.Rhs);
  const SymbolSet first = FirstOfSequence(grammar, r.Rhs, 0);
  // If the right side can vanish, FOLLOW has to be ruled out as well; otherwise FIRST settles it
  // alone.
  const std::string reason =
      first.Contains(SymbolTable::kHash)
          ? Say(lang, Phrase::ExNotInFirstNorFollow, {symbol, rhs, grammar.RowName(row)})
          : Say(lang, Phrase::ExNotInFirstRhs, {symbol, rhs});
  return {Say(lang, Phrase::ExCellNotHolds, {text, reason})};
}

}  // namespace Orvane
