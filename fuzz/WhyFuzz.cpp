// Proofs at full speed: one input is a grammar text. Whatever the grammar, every fact the
// analysis computed (a row vanishing, a member of a FIRST or FOLLOW set, a filled cell) has a
// proof that replays by the four textbook steps in the tests' own checker, no other fact has one,
// and every proof and every reason a fact does not hold reads in both languages (each input reads
// one kind of fact in one language, and a row's reasons for "$" and one more column).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "grammar/Grammar.h"
#include "study/Proof.h"
#include "tests/reference/ProofCheck.h"
#include "text/Text.h"

namespace Orvane {
namespace {

using Fuzz::Require;

// The fact's text, and its proof or, when whyNot, the reason it does not hold.
void CheckTexts(const Grammar& grammar, Prover& prover, const Fact& fact, Lang lang,
                bool whyNot = true) {
  const std::optional<Proof> proof = prover.Prove(fact);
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
  Require(Reference::CheckAllProofs(grammar).empty());
  // The texts of one kind of fact in one language per input (Fuzz::Draw): vanishing and FIRST,
  // FOLLOW, or the cells.
  Prover prover(grammar);
  const std::uint32_t draw = Fuzz::Draw(text);
  const Lang lang = draw & 1 ? Lang::Ja : Lang::En;
  const std::uint32_t kind = draw / 2 % 3;
  for (size_t row = 0; row < grammar.Rows() && kind == 0; ++row) {
    CheckTexts(grammar, prover, Fact{FactKind::Nullable, row, 0}, lang);
  }
  // Column by column: the prover searches once for each terminal. The reasons a row's facts do
  // not hold differ from column to column only in the symbol they name, but for "$": each row's
  // are read for "$" and for one more column, by the draw.
  const size_t columns = grammar.EndColumn() + 1;
  for (size_t column = 0; column < columns; ++column) {
    const SymbolId symbol =
        column < grammar.EndColumn() ? grammar.Symbols.ColumnSymbol(column) : SymbolTable::kEnd;
    for (size_t row = 0; row < grammar.Rows(); ++row) {
      const bool whyNot = column == grammar.EndColumn() || column == (draw / 6 + row) % columns;
      if (kind == 0) CheckTexts(grammar, prover, Fact{FactKind::First, row, symbol}, lang, whyNot);
      if (kind == 1) CheckTexts(grammar, prover, Fact{FactKind::Follow, row, symbol}, lang, whyNot);
      if (kind == 2) CheckTexts(grammar, prover, CellFact(grammar, row, column), lang, whyNot);
    }
  }
}

}  // namespace
}  // namespace Orvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Orvane::CheckWhy({reinterpret_cast<const char*>(data), size});
  return 0;
}
