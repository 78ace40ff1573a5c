#include "exercise/ExerciseWhy.h"

#include "grammar/First.h"
#include "proof/Proof.h"
#include "text/Text.h"

namespace Orvane {
namespace {

std::int32_t RowOf(const Grammar& grammar, SymbolId symbol) {
  return SymbolTable::IsTerminal(symbol) ? -1 : grammar.Symbols.Row(symbol);
}

Fact FactOf(AskedFact fact, size_t row, SymbolId symbol) {
  if (fact == AskedFact::Nullable) return Fact{FactKind::Nullable, row, 0};
  return Fact{fact == AskedFact::First ? FactKind::First : FactKind::Follow, row, symbol};
}

std::vector<std::string> NonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string& line : SplitText(text, "\n")) {
    if (!TrimSpaces(line).empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// The last step's reason, then the numbered steps it rests on.
std::vector<std::string> Steps(const Grammar& grammar, const std::optional<Proof>& proof,
                               Lang lang) {
  if (!proof || proof->Steps.empty()) return {};
  std::vector<std::string> steps{StepReason(grammar, *proof, proof->Steps.size() - 1, lang)};
  std::vector<std::string> lines = NonEmptyLines(ProofText(grammar, *proof, lang));
  if (!lines.empty()) lines.pop_back();
  steps.insert(steps.end(), lines.begin(), lines.end());
  return steps;
}

}  // namespace

std::vector<std::string> WhyHolds(Prover& prover, const Grammar& grammar, AskedFact fact,
                                  size_t row, SymbolId symbol, Lang lang) {
  if (fact == AskedFact::First && symbol == SymbolTable::kHash) fact = AskedFact::Nullable;
  std::vector<std::string> steps = Steps(grammar, prover.Prove(FactOf(fact, row, symbol)), lang);
  if (fact == AskedFact::Nullable && !steps.empty()) {
    steps.front() = Say(lang, Phrase::ExIsNullable, {grammar.RowName(row), steps.front()});
  }
  return steps;
}

std::vector<std::string> WhyNot(const Grammar& grammar, AskedFact fact, size_t row, SymbolId symbol,
                                Lang lang) {
  if (fact == AskedFact::First && symbol == SymbolTable::kHash) fact = AskedFact::Nullable;
  return NonEmptyLines(WhyNotText(grammar, FactOf(fact, row, symbol), lang));
}

std::vector<std::string> WhyInCell(Prover& prover, const Grammar& grammar, size_t row,
                                   size_t column, size_t rule, Lang lang) {
  std::vector<std::string> steps =
      Steps(grammar, prover.ProveClaim(CellFact(grammar, row, column), rule), lang);
  const std::string text = RuleText(grammar, grammar.Rules[rule]);
  if (steps.empty()) steps.push_back("");
  steps.front() = Say(lang, Phrase::ExCellHolds, {text, steps.front()});
  return steps;
}

std::vector<std::string> WhyEmptyCell(const Grammar& grammar, size_t row, size_t column,
                                      Lang lang) {
  return NonEmptyLines(WhyNotText(grammar, CellFact(grammar, row, column), lang));
}

std::vector<std::string> WhyNotInCell(const Grammar& grammar, size_t row, size_t column,
                                      size_t rule, Lang lang) {
  const Rule& r = grammar.Rules[rule];
  const std::string text = RuleText(grammar, r);
  if (RowOf(grammar, r.Lhs) != std::int32_t(row)) {
    return {Say(
        lang, Phrase::ExCellNotHolds,
        {text, Say(lang, Phrase::ExOtherRow, {text, grammar.Name(r.Lhs), grammar.RowName(row)})})};
  }
  const std::string& symbol = grammar.ColumnName(column);
  const std::string rhs = JoinSymbols(grammar, r.Rhs);
  const SymbolSet first = FirstOfSequence(grammar, r.Rhs, 0);
  const std::string reason =
      first.Contains(SymbolTable::kHash)
          ? Say(lang, Phrase::ExNotInFirstNorFollow, {symbol, rhs, grammar.RowName(row)})
          : Say(lang, Phrase::ExNotInFirstRhs, {symbol, rhs});
  return {Say(lang, Phrase::ExCellNotHolds, {text, reason})};
}

}  // namespace Orvane
