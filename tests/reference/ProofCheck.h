#pragma once

#include <functional>
#include <optional>
#include <string>

#include "grammar/Grammar.h"
#include "proof/Proof.h"

namespace Orvane::Reference {

// Holds a proof to the four kinds of step, reading every rule and fact as texts and every symbol
// by its text alone, so that nothing of the ids or the search is trusted. A cell's step must name
// the rule the table holds there unless claim says which rule's claim is proved. Returns "" when
// the proof proves asked, else what is wrong with it.
std::string CheckProof(const Grammar& grammar, const Fact& asked, const Proof& proof,
                       int claim = -1);

// Holds a proof that passes CheckProof to being a shortest one: no proof of the same fact has
// fewer steps, each fact proved once (a step may be used by many). Searched plainly: every set
// of one fact fewer than the proof, among the facts that hold by the plain analysis, is tried for
// whether it proves the fact from nothing. Returns "" when none does, or when there are more
// than limit sets to try; else the facts of a shorter proof.
std::string CheckShortest(const Grammar& grammar, const Fact& asked, const Proof& proof,
                          int claim = -1, size_t limit = 200000);

}  // namespace Orvane::Reference

namespace Orvane::Reference {

// Asks for every fact of an analysed grammar (each row vanishing, each terminal and "$" in each
// FIRST and FOLLOW set, each cell): a proof must come exactly for the facts the plain analysis
// finds, and each must pass CheckProof. Returns "" or the first fault, naming its fact. kinds, a
// set of KindBit, asks for the facts of those kinds only, and asksRow, when given, for those of
// the rows it holds true; proved, when given, sees each fact asked with its proof (or none) once
// it has passed. shortest holds each proof to CheckShortest as well.
constexpr unsigned KindBit(FactKind kind) { return 1u << static_cast<unsigned>(kind); }
constexpr unsigned kAllKinds = KindBit(FactKind::Nullable) | KindBit(FactKind::First) |
                               KindBit(FactKind::Follow) | KindBit(FactKind::Cell);
using ProvedFact = std::function<void(const Fact&, std::optional<Proof>&&)>;
std::string CheckAllProofs(const Grammar& analysed, unsigned kinds = kAllKinds,
                           const ProvedFact& proved = nullptr,
                           const std::function<bool(size_t row)>& asksRow = nullptr,
                           bool shortest = false);

}  // namespace Orvane::Reference
