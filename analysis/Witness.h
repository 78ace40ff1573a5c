#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/Conflicts.h"
#include "grammar/Grammar.h"

namespace Orvane {

// The search gives up past this many tokens (or a derivation of more than kWitnessSteps rules).
inline constexpr size_t kWitnessTokens = 1000;
inline constexpr size_t kWitnessSteps = 100000;

// Fills each conflict's Witnesses, one per claim, each a shortest sentence (in tokens) for it.
// Time and memory stay bounded by the grammar's size times the number of distinct lookaheads.
void FindWitnesses(const Grammar& grammar, std::vector<CellConflict>& conflicts);

// The same witnesses, made a conflict at a time when they are wanted: the search of every
// lookahead is run once, here, and kept (a few words per nonterminal and lookahead, or per
// nonterminal that has a choice for it where most have none), so that a
// consumer that writes the conflicts out in turn holds no more than one batch of witnesses at a
// time. The grammar must outlive this and stay where it is; the conflicts need not.
class WitnessSearches {
 public:
  WitnessSearches(const Grammar& grammar, const std::vector<CellConflict>& conflicts);
  ~WitnessSearches();
  WitnessSearches(const WitnessSearches&) = delete;
  WitnessSearches& operator=(const WitnessSearches&) = delete;

  // One witness per claim of a conflict of those given, as FindWitnesses fills them in; from any
  // thread at once. Without derivations each witness's Derivation is left empty (its Step is
  // still the number of rules before the claim's).
  std::vector<Witness> Of(const CellConflict& conflict, bool derivations = true) const;
  // The witness of one claim of such a conflict, as Of makes it, in a buffer of the calling
  // thread's that the thread's next call reuses; null when there are no searches.
  const Witness* Made(const CellConflict& conflict, size_t claim, bool derivations) const;

 private:
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

// The sentential form of a found witness just before its step, after the row the step expands:
// the symbols the rest of the sentence is derived from.
std::vector<SymbolId> RestAfterStep(const Grammar& grammar, const Witness& witness);

}  // namespace Orvane
