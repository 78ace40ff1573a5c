/*
 * Turns facts of a grammar's analysis into lists of reasons, both for what holds and for what does
 * not. The positive answers ask the prover for a proof, store it in the grading through Keep, and
 * return reasons that refer to it by the number Keep gave. The negative ones are worded from the
 * fact or the rule alone and need neither prover nor grading. Both sides treat "#" in FIRST as a
 * question about whether the row can vanish.
 */
#include "exercise/ExerciseWhy.h"

#include "exercise/GradingParts.h"
#include "grammar/First.h"

namespace Orvane {
namespace {

std::int32_t RowOf(const Grammar& grammar, SymbolId symbol) {
  return SymbolTable::IsTerminal(symbol) ? -1 : grammar.Symbols.Row(symbol);
}

Fact FactOf(AskedFact fact, size_t row, SymbolId symbol) {
  // Nullability concerns the row alone, so the symbol becomes 0 whatever the caller passed.
  if (fact == AskedFact::Nullable) return Fact{FactKind::Nullable, row, 0};
  return Fact{fact == AskedFact::First ? FactKind::First : FactKind::Follow, row, symbol};
}

// The last step's reason, then the numbered steps it rests on.
std::vector<Reason> Steps(const std::optional<Proof>& proof, Grading& out) {
  if (!proof || proof->Empty()) return {};
  const size_t kept = Keep(out, *proof);
  return {Of(Reason::Kind::ProofReason, kept), Of(Reason::Kind::ProofSteps, kept)};
}

}  // namespace

std::vector<Reason> WhyHolds(Prover& prover, const Grammar& grammar, AskedFact fact, size_t row,
                             SymbolId symbol, Grading& out) {
  if (fact == AskedFact::First && symbol == SymbolTable::kHash) fact = AskedFact::Nullable;
  std::vector<Reason> steps = Steps(prover.Prove(FactOf(fact, row, symbol)), out);
  // Only the first reason is wrapped in the sentence naming the row; the numbered steps after it
  // stay as they are. Without a proof the list is empty and must stay so, since front() needs an
  // element.
  if (fact == AskedFact::Nullable && !steps.empty()) {
    steps.front() = Said(Phrase::ExIsNullable, {grammar.RowName(row)}, {steps.front()});
  }
  return steps;
}

std::vector<Reason> WhyNot(AskedFact fact, size_t row, SymbolId symbol) {
  if (fact == AskedFact::First && symbol == SymbolTable::kHash) fact = AskedFact::Nullable;
  const Fact asked = FactOf(fact, row, symbol);
  return {WhyNotReason(asked, Reason::Span::First), WhyNotReason(asked, Reason::Span::Rest)};
}

std::vector<Reason> WhyInCell(Prover& prover, const Grammar& grammar, size_t row, size_t column,
                              size_t rule, Grading& out) {
  std::vector<Reason> steps = Steps(prover.ProveClaim(CellFact(grammar, row, column), rule), out);
  const std::string text = RuleText(grammar, grammar.Rules[rule]);
  // A missing proof still leaves the head sentence to be said, so Nothing() gives front()
  // something to wrap.
  if (steps.empty()) steps.push_back(Nothing());
  steps.front() = Said(Phrase::ExCellHolds, {text}, {steps.front()});
  return steps;
}

std::vector<Reason> WhyEmptyCell(const Grammar& grammar, size_t row, size_t column) {
  return {WhyNotReason(CellFact(grammar, row, column))};
}

Reason WhyNotInCell(const Grammar& grammar, size_t row, size_t column, size_t rule) {
  const Rule& r = grammar.Rules[rule];
  const std::string text = RuleText(grammar, r);
  // A rule can only stand in the row of its own left side, so this settles the matter before any
  // FIRST set is computed.
  if (RowOf(grammar, r.Lhs) != std::int32_t(row)) {
    return Said(Phrase::ExCellNotHolds, {text},
                {Said(Phrase::ExOtherRow, {text, grammar.Name(r.Lhs), grammar.RowName(row)})});
  }
  const std::string& symbol = grammar.ColumnName(column);
  const std::string rhs = JoinSymbols(grammar, r.Rhs);
  // A right side that can vanish could also enter the cell through FOLLOW of the row, so both ways
  // must be denied. For A := B with B := b | #, column c is in neither FIRST(B) nor FOLLOW(A); for
  // A := b, FIRST alone decides.
  const SymbolSet first = FirstOfSequence(grammar, r.Rhs, 0);
  return Said(Phrase::ExCellNotHolds, {text},
              {first.Contains(SymbolTable::kHash)
                   ? Said(Phrase::ExNotInFirstNorFollow, {symbol, rhs, grammar.RowName(row)})
                   : Said(Phrase::ExNotInFirstRhs, {symbol, rhs})});
}

}  // namespace Orvane
