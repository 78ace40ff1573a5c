// Proofs at full speed: one input is a grammar text. Whatever the grammar, every fact the
// analysis computed (a row vanishing, a member of a FIRST or FOLLOW set, a filled cell) has a
// proof that replays by the four textbook steps in the tests' own checker, no other fact has one,
// and every proof and every reason a fact does not hold reads in both languages (each input
// proves and reads one kind of fact of four rows in one language, and a row's reasons for "$" and
// one more column).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "grammar/Grammar.h"
#include "proof/Proof.h"
#include "tests/reference/ProofCheck.h"
#include "text/Text.h"

namespace Orvane {
namespace {

using Fuzz::Require;

// The proofs found while they were replayed, by fact: the texts read them instead of proving
// each fact again. A fact the replay does not ask for ("#" in FIRST, where "#" has a column) is
// asked of a prover of the texts' own.
using FactKey = std::tuple<FactKind, size_t, SymbolId, bool>;
FactKey KeyOf(const Fact& fact) { return {fact.Kind, fact.Row, fact.Symbol, fact.OwnColumn}; }
struct Proved {
  std::map<FactKey, std::optional<Proof>> Replayed;
  std::optional<Prover> Others;
};

// The fact's text, and its proof or, when whyNot, the reason it does not hold.
void CheckTexts(const Grammar& grammar, Proved& proofs, const Fact& fact, Lang lang,
                bool whyNot = true) {
  const auto found = proofs.Replayed.find(KeyOf(fact));
  std::optional<Proof> other;
  if (found == proofs.Replayed.end()) {
    if (!proofs.Others) proofs.Others.emplace(grammar);
    other = proofs.Others->Prove(fact);
  }
  const std::optional<Proof>& proof = found == proofs.Replayed.end() ? other : found->second;
  Require(!FactText(grammar, fact, lang).empty());
  if (proof) {
    Require(!ProofText(grammar, *proof, lang).empty());
  } else if (whyNot) {
    Require(!WhyNotText(grammar, fact, lang).empty());
  }
}

void CheckWhy(std::string_view text) {
  const Grammar grammar = BuildGrammar(SplitText(text, "\r\n"), [](const std::string&) {});
  if (grammar.Rules.size() > 48) return;
  // The proofs and texts of one kind of fact in one language per input (Fuzz::Draw): vanishing
  // and FIRST, FOLLOW, or the cells (the deep target replays every fact on each input).
  const std::uint32_t draw = Fuzz::Draw(text);
  const Lang lang = draw & 1 ? Lang::Ja : Lang::En;
  const std::uint32_t kind = draw / 2 % 3;
  constexpr unsigned kProved[] = {
      Reference::KindBit(FactKind::Nullable) | Reference::KindBit(FactKind::First),
      Reference::KindBit(FactKind::Follow), Reference::KindBit(FactKind::Cell)};
  // The proofs and texts of at most four rows, from one the draw picks.
  const size_t rows = grammar.Rows();
  const size_t firstRow = rows == 0 ? 0 : (draw >> 16) % rows;
  const auto reads = [&](size_t row) { return (row + rows - firstRow) % rows < 4; };
  Proved proofs;
  Require(Reference::CheckAllProofs(
              grammar, kProved[kind],
              [&](const Fact& fact, std::optional<Proof>&& proof) {
                proofs.Replayed.emplace(KeyOf(fact), std::move(proof));
              },
              reads)
              .empty());
  for (size_t row = 0; row < rows && kind == 0; ++row) {
    if (reads(row)) CheckTexts(grammar, proofs, Fact{FactKind::Nullable, row, 0}, lang);
  }
  // Column by column. The reasons a row's facts do not hold differ from column to column only in
  // the symbol they name, but for "$": each row's are read for "$" and for one more column, by the
  // draw.
  const size_t columns = grammar.EndColumn() + 1;
  for (size_t column = 0; column < columns; ++column) {
    const SymbolId symbol =
        column < grammar.EndColumn() ? grammar.Symbols.ColumnSymbol(column) : SymbolTable::kEnd;
    for (size_t row = 0; row < rows; ++row) {
      if (!reads(row)) continue;
      const bool whyNot = column == grammar.EndColumn() || column == (draw / 6 + row) % columns;
      if (kind == 0) CheckTexts(grammar, proofs, Fact{FactKind::First, row, symbol}, lang, whyNot);
      if (kind == 1) CheckTexts(grammar, proofs, Fact{FactKind::Follow, row, symbol}, lang, whyNot);
      if (kind == 2) CheckTexts(grammar, proofs, CellFact(grammar, row, column), lang, whyNot);
    }
  }
}

}  // namespace
}  // namespace Orvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Orvane::CheckWhy({reinterpret_cast<const char*>(data), size});
  return 0;
}
