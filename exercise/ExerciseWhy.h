#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "proof/Proof.h"
#include "text/Phrases.h"

namespace Orvane {

// Why a fact of the analysis holds or does not, in the student's language, from its shortest
// proof: the fact's own reason first, then the numbered steps of the proof it rests on, from
// the ground up; a hint shows one more of them.
enum class AskedFact { Nullable, First, Follow };

// Why the fact holds: the row can vanish, or symbol ("#" too) is in FIRST or FOLLOW of it. The
// prover is the grammar's, kept over a grading so that its searches are made once.
std::vector<std::string> WhyHolds(Prover& prover, const Grammar& grammar, AskedFact fact,
                                  size_t row, SymbolId symbol, Lang lang);
// Why it does not.
std::vector<std::string> WhyNot(const Grammar& grammar, AskedFact fact, size_t row, SymbolId symbol,
                                Lang lang);

// Why the rule is in cell (row, column), or is not.
std::vector<std::string> WhyInCell(Prover& prover, const Grammar& grammar, size_t row,
                                   size_t column, size_t rule, Lang lang);
// Why the cell stays empty.
std::vector<std::string> WhyEmptyCell(const Grammar& grammar, size_t row, size_t column, Lang lang);
std::vector<std::string> WhyNotInCell(const Grammar& grammar, size_t row, size_t column,
                                      size_t rule, Lang lang);

}  // namespace Orvane
