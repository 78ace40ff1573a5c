#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "grammar/Grammar.h"
#include "text/Phrases.h"

namespace Orvane {

// A sentence on which the parser must guess: a sentence of the grammar whose leftmost
// derivation expands A by the claim's rule at the moment A is the leftmost nonterminal and the
// cell's terminal is the next token. Replaying Derivation from the start symbol, each rule on
// the leftmost nonterminal, gives Sentence; Derivation[Step] is the claim's rule, applied when
// the tokens derived so far are Sentence[0, At).
struct Witness {
  bool Found = false;
  std::vector<SymbolId> Sentence;
  size_t At = 0;  // Sentence[At] is the cell's terminal; Sentence.size() for the end of input
  std::vector<std::uint32_t> Derivation;  // rule indices, in the order applied
  size_t Step = 0;
  // Without a witness: why none is given, a phrase and its parameters, the symbols it names
  // and then the numbers.
  Phrase Why = Phrase::None;
  std::vector<SymbolId> WhySymbols;
  std::vector<size_t> WhyNumbers;
};

// Every claim of one table cell that was claimed more than once, in the order of the claims;
// the first claim filled the cell, each later one lost and was reported.
struct CellConflict {
  size_t Row = 0;
  size_t Column = 0;
  std::vector<TableClaim> Claims;
  std::vector<Witness> Witnesses;  // one per claim once FindWitnesses has run, else none
};

enum class ConflictKind {
  FirstFirst,    // two right sides begin with the same terminal
  FirstFollow,   // one begins with it, another vanishes and it may follow the left side
  FollowFollow,  // two right sides vanish
  SameRule,      // one rule claims the cell through FIRST and through FOLLOW
  Duplicate,     // one alternative written twice for the same left side
};

// Collects the claims that BuildTable reports, grouped by cell in the order of the first losing
// claim of each cell (the order of the conflict messages).
class ConflictCollector {
 public:
  ClaimObserver Observer();
  std::vector<CellConflict> Take() { return std::move(conflicts_); }

 private:
  void Add(const TableClaim& claim);

  // Each cell by row, then column, grown as claims come: 0 while it is empty; its first claim's
  // rule plus one, times two, plus one if it came through FOLLOW (a column's claims all have
  // its symbol); once it is claimed again, kConflict plus its conflict's place in conflicts_.
  static constexpr std::uint32_t kConflict = 1u << 31;
  std::vector<std::vector<std::uint32_t>> cells_;
  std::vector<CellConflict> conflicts_;
};

ConflictKind KindOf(const Grammar& grammar, const TableClaim& kept, const TableClaim& losing);
const char* KindName(ConflictKind kind);  // "FIRST/FIRST", "FIRST/FOLLOW", ..., "same rule"

// For a rule that enters its cell by FIRST and by FOLLOW (one rule, so no conflict by the
// textbook): the cell of the conflict that causes it, "M[B,a]", or "" when none is found.
std::string SameRuleCause(const Grammar& grammar, const TableClaim& claim);

// "M[A,a]": the cell of a conflict.
std::string CellName(const Grammar& grammar, const CellConflict& conflict);

}  // namespace Orvane
