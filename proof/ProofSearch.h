#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "proof/Proof.h"

namespace Orvane {

// The steps of one Prover's proofs, each stored once and named by its index, its id; a stored
// step's uses are the ids of the steps it rests on.
struct ProofStore {
  struct Step {
    Fact Proves;
    std::int32_t Rule = -1;
    std::uint32_t UsesCount = 0;
    size_t Position = 0;
    size_t From = 0;
    size_t UsesBegin = 0;  // into Uses
  };
  std::vector<Step> Steps;
  std::vector<std::uint32_t> Uses;
};

// Cheapest proofs as shortest paths. A step costs one plus what its uses cost, each use counted
// as a proof of its own, so the cheapest proof of a fact has the fewest steps in that count; the
// proof of fewest facts is searched from it (Shorten, proof/ProofShortest.cpp).
// Vanishing proofs come first, by a search over the rules in order of cost (Dijkstra's search
// with a rule taken once all its symbols are settled). A member x of FIRST or FOLLOW then rests on
// vanishing proofs, on at most one fact about x of another nonterminal and on fixed costs: for
// each terminal, a shortest-path search over the nonterminals, along edges that do not depend on
// the terminal and are made once.
//
// The facts proved are exactly those the analysis computed: both are the least solution of the
// same steps, read from the rules as the analysis reads them.
struct Prover::Search {
  using Cost = std::uint64_t;
  static constexpr Cost kInfinite = ~Cost{0};

  // How a fact is given: a rule and its place. Rule -1 with a finite cost only for "$" in the
  // start symbol's FOLLOW.
  struct Reason {
    std::int32_t Rule = -1;
    size_t Position = 0;
    size_t From = 0;
  };
  // The fact about x for Into rests on the same fact for the edge's source, at Weight beside it.
  struct Edge {
    size_t Into = 0;
    std::int32_t Rule = 0;
    size_t Position = 0;
    Cost Weight = 0;
  };
  // A place where terminal x itself begins what a rule's left side derives.
  struct Start {
    size_t Into = 0;
    std::int32_t Rule = 0;
    size_t Position = 0;
    Cost Total = 0;
  };

  explicit Search(const Grammar& grammar);

  // a + b for finite costs, at most kInfinite - 1: a grammar that doubles its proofs at every
  // line can make them longer than any count, and a saturated sum still names a proof.
  static Cost Add(Cost a, Cost b) { return b >= kInfinite - 1 - a ? kInfinite - 1 : a + b; }

  // Fills First, Follow and their reasons for the terminal, unless they are its already.
  void Solve(SymbolId terminal);
  // The row of a symbol that stands for a nonterminal on a right side, or -1: terminals (a
  // lower-case left side included), "#" and the empty symbol have none.
  std::int32_t RowOf(SymbolId symbol) const;
  bool Vanishes(SymbolId symbol) const;

  const Grammar& G;
  std::vector<Cost> NullCost;  // per row; kInfinite when it cannot vanish
  std::vector<std::int32_t> NullRule;
  SymbolId Solved = SymbolTable::kNone;
  std::vector<Cost> First;  // per row, for the solved terminal
  std::vector<Reason> FirstWhy;
  std::vector<Cost> Follow;
  std::vector<Reason> FollowWhy;
  // Room kept from proof to proof: the facts the steps of a proof wait on, the steps waiting
  // with their needs[Begin, End), and the steps made so far by key, while they are few.
  struct Waiting {
    ProofStep Step;
    size_t Begin = 0;
    size_t End = 0;
    size_t Next = 0;
  };
  // A proof of fewer steps than the one the costs above give, when a search over the ways to
  // give each fact finds one: the reasons of its facts by key, for the steps to follow.
  std::vector<std::pair<std::uint64_t, Reason>> Chosen;
  // Fills Chosen and returns true when goal (for a cell, the claim of cellRule) has a proof of
  // fewer than steps facts; Solve must have been called for its terminal.
  bool Shorten(const Fact& goal, std::int32_t cellRule, size_t steps);
  static std::uint64_t Key(const Fact& fact) {
    const auto symbol =
        fact.Kind == FactKind::Nullable ? 0u : static_cast<std::uint32_t>(fact.Symbol);
    return static_cast<std::uint64_t>(fact.Row) << 33 | static_cast<std::uint64_t>(symbol) << 2 |
           static_cast<std::uint64_t>(fact.Kind);
  }
  std::vector<std::vector<std::int32_t>> RulesOf;                      // per row, made on demand
  std::vector<std::vector<std::pair<std::int32_t, size_t>>> PlacesOf;  // per row: rule, position

  // Proofs by the costs of facts that cost at most kKept, kept per row once unfolded: of
  // vanishing for good, of FIRST and FOLLOW while their terminal is the one solved. Facts that
  // cost more than kKept are unfolded step by step, taking the kept proofs of what they use.
  static constexpr Cost kKept = 64;
  struct Kept {
    std::uint32_t Made = 0;          // the solve (vanishing: the store) it was made in, 0 for none
    std::vector<std::uint32_t> Ids;  // its steps in the store, its own last
  };
  std::vector<Kept> KeptNull;
  std::vector<Kept> KeptFirst;
  std::vector<Kept> KeptFollow;
  std::uint32_t Solves = 1;
  std::uint32_t Stores = 1;
  // The steps of the proofs made. A new terminal starts a new store, or empties the last one
  // when no proof holds it any more: the kept proofs of FIRST and FOLLOW were the last
  // terminal's, and vanishing is kept again as it is used.
  std::shared_ptr<ProofStore> Store = std::make_shared<ProofStore>();
  std::uint32_t AddStep(const ProofStep& step, const std::uint32_t* uses, size_t count);
  void NewStore();
  // Per stored step, the stamp of the last kept proof merged with it and of the last proof
  // unfolded with it.
  std::vector<std::uint32_t> InMerge, InProof;
  std::uint32_t Merges = 0, Proofs = 0;
  std::vector<std::uint32_t> UsesRoom;  // the uses of the step being stored
  std::vector<Fact> KeptNeeds;          // the facts kept proofs being made use, stacked

  std::vector<Fact> Needs;
  std::vector<Waiting> Stack;
  std::vector<std::pair<std::uint64_t, size_t>> Made;
  // Per row, the mark of the last walk that met it: each walk takes a new mark.
  std::vector<std::uint32_t> Marks;
  std::uint32_t NextMark() {
    if (++mark_ == 0) {  // wrapped: no row may keep an old mark that reads as new
      Marks.assign(Marks.size(), 0);
      mark_ = 1;
    }
    return mark_;
  }

 private:
  void ProveVanishing();
  void MakeEdges();
  void SolveFirst(SymbolId terminal);
  void SolveFollow(SymbolId terminal);
  void Settle(std::vector<Cost>& cost, std::vector<Reason>& why,
              const std::vector<std::vector<Edge>>& out, bool tail);

  // Each rule's right side as SolveFollow reads it, one code a symbol: the row of a nonterminal,
  // -1 for a nonterminal without one, kEmptyCode for "#" and the empty symbol, a terminal x as
  // kTerminalCode - x; codeAt_ is where each rule's codes begin, and one more for the end.
  static constexpr std::int32_t kEmptyCode = -2;
  static constexpr std::int32_t kTerminalCode = -3;
  std::vector<std::int32_t> codes_;
  std::vector<size_t> codeAt_;
  std::vector<std::vector<Edge>> firstOut_;   // per row: the FIRST facts that rest on its own
  std::vector<std::vector<Start>> firstBy_;   // per terminal number (id / 2)
  std::vector<std::vector<Edge>> followOut_;  // per row: the FOLLOW facts that take its own
  std::vector<std::uint32_t> seen_;           // per row: stamp of the rule that last met it
  std::vector<std::vector<size_t>> buckets_;  // Settle's queue, by cost
  std::uint32_t stamp_ = 0;
  std::uint32_t mark_ = 0;
};

}  // namespace Orvane
