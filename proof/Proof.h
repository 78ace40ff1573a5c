#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grammar/Grammar.h"
#include "text/Phrases.h"

namespace Orvane {

// The four kinds of figure the analysis computes.
enum class FactKind { Nullable, First, Follow, Cell };

// One figure of the analysis: the row's nonterminal can vanish; Symbol is in its FIRST or FOLLOW
// set; its table cell under Symbol holds a rule.
struct Fact {
  FactKind Kind = FactKind::Nullable;
  size_t Row = 0;       // the nonterminal's table row
  SymbolId Symbol = 0;  // a terminal, or SymbolTable::kEnd for "$"; unused for Nullable
  // A cell under "$" is the end marker's last column, claimed from FOLLOW; true names instead
  // the column of a "$" that a right side writes, claimed from FIRST.
  bool OwnColumn = false;

  friend bool operator==(const Fact&, const Fact&) = default;
};

// The indices of the earlier steps a step rests on, in order. Most steps use at most four: those
// are kept in the step itself, so that a proof of many steps is one allocation, not one a step.
class StepUses {
 public:
  StepUses() = default;
  StepUses(std::initializer_list<size_t> uses) {
    for (const size_t use : uses) push_back(use);
  }

  const std::uint32_t* begin() const { return more_.empty() ? few_ : more_.data(); }
  const std::uint32_t* end() const { return begin() + size_; }
  std::uint32_t* begin() { return more_.empty() ? few_ : more_.data(); }
  std::uint32_t* end() { return begin() + size_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t operator[](size_t i) const { return begin()[i]; }

  void push_back(size_t use) {
    if (more_.empty() && size_ < kFew) {
      few_[size_++] = static_cast<std::uint32_t>(use);
      return;
    }
    if (more_.empty()) more_.assign(few_, few_ + size_);
    more_.push_back(static_cast<std::uint32_t>(use));
    ++size_;
  }
  void pop_back() {
    if (!more_.empty()) more_.pop_back();
    --size_;
  }
  const std::uint32_t* erase(const std::uint32_t* at) {
    const auto i = static_cast<size_t>(at - begin());
    if (!more_.empty()) {
      more_.erase(more_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      for (size_t k = i; k + 1 < size_; ++k) few_[k] = few_[k + 1];
    }
    --size_;
    return begin() + i;
  }

  friend bool operator==(const StepUses& a, const StepUses& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  static constexpr size_t kFew = 4;
  std::uint32_t few_[kFew] = {};
  std::uint32_t size_ = 0;
  std::vector<std::uint32_t> more_;  // all of them, once there are more than kFew
};

// One step of a proof: the fact, the rule and place in it that give it, and the earlier steps
// that give the rest. What a step needs, by kind (a symbol "vanishes" when it is "#", the empty
// symbol, or a nonterminal proved to vanish by a step it uses):
// - Nullable A: the rule A := α begins with "#", or every symbol of α vanishes;
// - First A x: the rule A := α does not begin with "#", the symbols before Position vanish, and
//   the one at Position is x or a nonterminal with x in its FIRST set;
// - Follow B x: B stands at Position of A := α, and either x begins what follows (the symbols
//   between vanish, the one at From is x or has x in FIRST) or all of it vanishes (From is the
//   length of α) and x is in FOLLOW(A); or, without a rule, x is "$" and B the start symbol;
// - Cell A x: the cell's rule A := α, and either x begins α (the symbols before Position vanish,
//   the one at Position is x or has it in FIRST) or α vanishes (Position is its length) and x is
//   in FOLLOW(A).
struct ProofStep {
  Fact Proves;
  std::int32_t Rule = -1;  // index into Grammar::Rules; -1 only for "$" in FOLLOW of the start
  size_t Position = 0;     // the position in the rule's right side the step uses
  size_t From = 0;         // Follow: where the member comes from, as above; else Position
  StepUses Uses;           // indices of earlier steps it rests on, each once
};

struct ProofStore;  // proof/ProofSearch.h

// Steps in an order where each uses only earlier ones, every step used by a later one, the asked
// fact last. Shortest: the fewest steps, each fact proved once however many steps use it (found
// by a bounded search over the facts a proof needs; see proof/ProofShortest.cpp).
// The proofs one Prover makes share their steps: a proof is the ids of its steps in a store that
// holds each step once, and its steps are written out, their uses as indices into the proof,
// when they are read.
class Proof {
 public:
  Proof() = default;
  // A proof of these steps, as they are: uses that name no step of them stay as they are.
  explicit Proof(const std::vector<ProofStep>& steps);
  Proof(std::shared_ptr<const ProofStore> store, std::vector<std::uint32_t> ids)
      : store_(std::move(store)), ids_(std::move(ids)) {}

  size_t Size() const { return ids_.size(); }
  bool Empty() const { return ids_.empty(); }
  // The steps in order, each use the index of a step of this proof.
  std::vector<ProofStep> Steps() const;

 private:
  std::shared_ptr<const ProofStore> store_;
  std::vector<std::uint32_t> ids_;
};

// Proofs of many facts of one analysed grammar, which must outlive it. Making one costs a walk
// over the rules; the first fact asked about a terminal costs a search over the grammar for that
// terminal (a few walks over the rules and a shortest-path search over the nonterminals), and
// every further fact about the same terminal only the length of its proof.
class Prover {
 public:
  explicit Prover(const Grammar& grammar);
  ~Prover();
  Prover(const Prover&) = delete;
  Prover& operator=(const Prover&) = delete;

  // Nothing when the fact does not hold, or names no row, terminal or column of the grammar.
  std::optional<Proof> Prove(const Fact& fact);
  // The proof that the rule claims the cell, whether or not it keeps it.
  std::optional<Proof> ProveClaim(const Fact& cell, size_t rule);

  struct Search;  // proof/ProofSearch.h

 private:
  std::unique_ptr<Search> search_;
};

std::optional<Proof> Prove(const Grammar& grammar, const Fact& fact);

// The table column a cell fact names, or nothing when its symbol has no column.
std::optional<size_t> CellColumn(const Grammar& grammar, const Fact& cell);
// The cell fact of a row and column.
Fact CellFact(const Grammar& grammar, size_t row, size_t column);

// The fact as a student writes it: "A can vanish", "x ∈ FIRST(A)", "M[A,x] = A := α".
std::string FactText(const Grammar& grammar, const Fact& fact, Lang lang);
// The fact denied, as the heading of why it does not hold: "A cannot vanish", "x ∉ FIRST(A)",
// "M[A,x] is empty".
std::string NotFactText(const Grammar& grammar, const Fact& fact, Lang lang);
// One numbered line per step: "3. ) ∈ FOLLOW(E) — F := ( E ), E is followed by )".
std::string ProofText(const Grammar& grammar, const Proof& proof, Lang lang);
// The reason of one step, without its number and fact.
std::string StepReason(const Grammar& grammar, const Proof& proof, size_t step, Lang lang);
// Why a fact does not hold, in plain words: for each alternative, or each place where the
// nonterminal occurs, what it gives instead.
std::string WhyNotText(const Grammar& grammar, const Fact& fact, Lang lang);

}  // namespace Orvane
