#pragma once

#include <cstddef>
#include <vector>

#include "exercise/Grading.h"
#include "grammar/Grammar.h"
#include "proof/Proof.h"

namespace Orvane {

// Why a fact of the analysis holds or does not, as reasons: the fact's own reason first, then
// the numbered steps of the shortest proof it rests on, from the ground up; a hint shows one
// more of them. The proofs are kept in the grading.
enum class AskedFact { Nullable, First, Follow };

// Why the fact holds: the row can vanish, or symbol ("#" too) is in FIRST or FOLLOW of it. The
// prover is the grammar's, kept over a grading so that its searches are made once. Nothing when
// the fact has no proof.
std::vector<Reason> WhyHolds(Prover& prover, const Grammar& grammar, AskedFact fact, size_t row,
                             SymbolId symbol, Grading& out);
// Why it does not: the first line, then the rest.
std::vector<Reason> WhyNot(AskedFact fact, size_t row, SymbolId symbol);

// Why the rule is in cell (row, column), or is not.
std::vector<Reason> WhyInCell(Prover& prover, const Grammar& grammar, size_t row, size_t column,
                              size_t rule, Grading& out);
// Why the cell stays empty.
std::vector<Reason> WhyEmptyCell(const Grammar& grammar, size_t row, size_t column);
Reason WhyNotInCell(const Grammar& grammar, size_t row, size_t column, size_t rule);

}  // namespace Orvane
