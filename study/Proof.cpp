/*
 * Turns the costs and reasons found by the search into proofs, lists in which each step stands
 * after the steps it uses. For FIRST, FOLLOW and cells the search is first solved for the one
 * symbol asked about; a recorded reason then becomes a step with the facts it needs, and a
 * depth-first walk unfolds those. A cell has no recorded reason, so its cheapest claim is worked
 * out from the rule and becomes the goal of the same walk.
 */
#include "study/Proof.h"

#include <cassert>
#include <unordered_map>
#include <utility>

#include "study/ProofSearch.h"

namespace Orvane {
namespace {

using Search = Prover::Search;

// kHash is refused because vanishing is a kind of fact of its own.
bool IsMember(const Grammar& grammar, SymbolId symbol) {
  return symbol != SymbolTable::kHash && grammar.Symbols.Has(symbol) &&
         SymbolTable::IsTerminal(symbol);
}

// A step with the facts it uses, in the order it names them: what must vanish first, then the
// one fact about its member.
struct Pending {
  ProofStep Step;
  std::vector<Fact> Needs;
  // The next need to visit, so that Unfold can come back to this step after finishing another.
  size_t Next = 0;
};

// The kind takes the two low bits, the symbol starts at bit 2 and the row at bit 33, which leaves
// the symbol 31 bits. Row 1, symbol 5 and a kind of value 2 give 2^33 + 20 + 2. Nullable facts
// ignore their symbol, so that one row has one key.
std::uint64_t Key(const Fact& fact) {
  const auto symbol =
      fact.Kind == FactKind::Nullable ? 0u : static_cast<std::uint32_t>(fact.Symbol);
  return static_cast<std::uint64_t>(fact.Row) << 33 | static_cast<std::uint64_t>(symbol) << 2 |
         static_cast<std::uint64_t>(fact.Kind);
}

// The nonterminals of rhs[begin, end), each once, as facts that they vanish.
void NeedVanishing(const Search& search, const std::vector<SymbolId>& rhs, size_t begin, size_t end,
                   std::vector<Fact>& needs) {
  const size_t first = needs.size();
  for (size_t i = begin; i < end; ++i) {
    const std::int32_t row = search.RowOf(rhs[i]);
    // Symbols without a row need no proof. For "B c B" only one fact is added, that B vanishes.
    if (row < 0) continue;
    const Fact fact{FactKind::Nullable, static_cast<size_t>(row), 0};
    bool met = false;
    for (size_t k = first; k < needs.size() && !met; ++k) met = needs[k] == fact;
    if (!met) needs.push_back(fact);
  }
}

// The fact that symbol (a nonterminal) has the member in FIRST, when it is not the member itself.
void NeedFirst(const Search& search, SymbolId symbol, SymbolId member, std::vector<Fact>& needs) {
  const std::int32_t row = search.RowOf(symbol);
  if (row >= 0) needs.push_back(Fact{FactKind::First, static_cast<size_t>(row), member});
}

// The reasons are stored by row alone, so for FIRST and FOLLOW the search must last have been
// solved for fact.Symbol. One solve serves a whole proof, because every FIRST or FOLLOW fact in it
// is about the same symbol.
Pending StepFor(const Search& search, const Fact& fact) {
  Pending pending;
  ProofStep& step = pending.Step;
  step.Proves = fact;
  const Grammar& grammar = search.G;
  if (fact.Kind == FactKind::Nullable) {
    step.Rule = search.NullRule[fact.Row];
    const Rule& rule = grammar.Rules[static_cast<size_t>(step.Rule)];
    if (!PushesNothing(rule)) NeedVanishing(search, rule.Rhs, 0, rule.Rhs.size(), pending.Needs);
    return pending;
  }
  const Search::Reason why =
      fact.Kind == FactKind::First ? search.FirstWhy[fact.Row] : search.FollowWhy[fact.Row];
  step.Rule = why.Rule;
  step.Position = why.Position;
  step.From = why.From;
  if (why.Rule < 0) return pending;  // "$" after the start symbol
  const Rule& rule = grammar.Rules[static_cast<size_t>(why.Rule)];
  if (fact.Kind == FactKind::First) {
    // For A := B C d and Position 1, B must vanish and C must have the member in FIRST.
    NeedVanishing(search, rule.Rhs, 0, why.Position, pending.Needs);
    NeedFirst(search, rule.Rhs[why.Position], fact.Symbol, pending.Needs);
  } else if (why.From < rule.Rhs.size()) {
    // Position is the symbol being followed and From the later one that supplies the member. For S
    // := A B C with 0 and 2, B must vanish and C supplies it.
    NeedVanishing(search, rule.Rhs, why.Position + 1, why.From, pending.Needs);
    NeedFirst(search, rule.Rhs[why.From], fact.Symbol, pending.Needs);
  } else {
    // From at the end of the right side means the member comes from FOLLOW of the left side, once
    // all after Position has vanished.
    NeedVanishing(search, rule.Rhs, why.Position + 1, rule.Rhs.size(), pending.Needs);
    const auto lhs = static_cast<size_t>(grammar.Symbols.Row(rule.Lhs));
    pending.Needs.push_back(Fact{FactKind::Follow, lhs, fact.Symbol});
  }
  return pending;
}

// The steps below the goal, each fact once, every step after the ones it uses. The reasons
// point from a fact to facts settled before it, so the walk meets no cycle.
Proof Unfold(const Search& search, Pending goal) {
  Proof proof;
  std::unordered_map<std::uint64_t, size_t> index;
  // An explicit stack keeps long chains of reasons off the call stack.
  std::vector<Pending> stack;
  stack.push_back(std::move(goal));
  while (!stack.empty()) {
    Pending& top = stack.back();
    if (top.Next < top.Needs.size()) {
      // The need is copied and Next advanced before the push, which may move the stack's elements
      // and leave top dangling; top is not used again in this turn.
      const Fact need = top.Needs[top.Next++];
      if (index.count(Key(need)) == 0) stack.push_back(StepFor(search, need));
      continue;
    }
    // By now every need has its own step, so the lookups succeed and Uses holds indexes smaller
    // than this step's own.
    for (const Fact& need : top.Needs) top.Step.Uses.push_back(index.at(Key(need)));
    // Taken before the push, the size is the index this step will get; the key must also be read
    // before the step is moved away.
    index.emplace(Key(top.Step.Proves), proof.Steps.size());
    proof.Steps.push_back(std::move(top.Step));
    stack.pop_back();
  }
  return proof;
}

}  // namespace

Prover::Prover(const Grammar& grammar) : search_(std::make_unique<Search>(grammar)) {}
// Defined here, where Search is a complete type, as unique_ptr needs in order to delete it.
Prover::~Prover() = default;

std::optional<Proof> Prover::Prove(const Fact& fact) {
  const Grammar& grammar = search_->G;
  if (fact.Row >= grammar.Rows()) return std::nullopt;
  switch (fact.Kind) {
    case FactKind::Nullable:
      // Vanishing does not depend on a member, so its costs are read without calling Solve.
      if (search_->NullCost[fact.Row] == Search::kInfinite) return std::nullopt;
      return Unfold(*search_, StepFor(*search_, Fact{FactKind::Nullable, fact.Row, 0}));
    case FactKind::First:
    case FactKind::Follow: {
      if (!IsMember(grammar, fact.Symbol)) return std::nullopt;
      // Must come before the costs are read, since they hold the answers for one symbol at a time.
      search_->Solve(fact.Symbol);
      const auto& cost = fact.Kind == FactKind::First ? search_->First : search_->Follow;
      if (cost[fact.Row] == Search::kInfinite) return std::nullopt;
      return Unfold(*search_, StepFor(*search_, Fact{fact.Kind, fact.Row, fact.Symbol}));
    }
    case FactKind::Cell: {
      const std::optional<size_t> column = CellColumn(grammar, fact);
      if (!column) return std::nullopt;
      const std::int32_t rule = grammar.Table.At(fact.Row, *column);
      if (rule == ParseTable::kNoRule) return std::nullopt;
      std::optional<Proof> proof = ProveClaim(fact, static_cast<size_t>(rule));
      // The table holds exactly the rules whose claims can be proved.
      assert(proof);
      return proof;
    }
  }
  return std::nullopt;
}

// A rule claims a cell from FIRST of its right side (the cell of the member's own column) or,
// when the right side vanishes, from FOLLOW of its left side ("$" there is the last column).
std::optional<Proof> Prover::ProveClaim(const Fact& cell, size_t rule) {
  const Grammar& grammar = search_->G;
  const std::optional<size_t> column = CellColumn(grammar, cell);
  // A rule can claim only cells in the row of its own left side.
  if (cell.Kind != FactKind::Cell || !column || cell.Row >= grammar.Rows() ||
      rule >= grammar.Rules.size() ||
      grammar.Symbols.Row(grammar.Rules[rule].Lhs) != static_cast<std::int32_t>(cell.Row)) {
    return std::nullopt;
  }
  const SymbolId x = cell.Symbol;
  const bool endColumn = *column == grammar.EndColumn();
  search_->Solve(x);
  const Search& search = *search_;
  const std::vector<SymbolId>& rhs = grammar.Rules[rule].Rhs;
  Search::Cost best = Search::kInfinite;
  size_t position = 0;
  // The cost of making everything before position j vanish.
  Search::Cost before = 0;
  bool vanishes = true;
  for (size_t j = 0; j < rhs.size() && vanishes; ++j) {
    if (rhs[j] == SymbolTable::kHash || rhs[j] == SymbolTable::kEmpty) continue;
    const std::int32_t row = search.RowOf(rhs[j]);
    Search::Cost own = Search::kInfinite;
    if (row < 0) {
      // The terminal either is the member, at no cost, or is not; in both cases nothing behind it
      // can be reached.
      own = rhs[j] == x ? 0 : Search::kInfinite;
      vanishes = false;
    } else {
      own = search.First[static_cast<size_t>(row)];
      vanishes = search.NullCost[static_cast<size_t>(row)] != Search::kInfinite;
    }
    // On a tie the earlier position stays. Say B in "B C" costs 5 for the member and 2 to vanish,
    // and C costs 1, with Add giving 3 for 2 and 1: position moves from 0 to 1.
    if (!endColumn && own != Search::kInfinite && Search::Add(before, own) < best) {
      best = Search::Add(before, own);
      position = j;
    }
    // Added after the comparison, since a symbol that supplies the member need not vanish itself.
    if (row >= 0 && vanishes)
      before = Search::Add(before, search.NullCost[static_cast<size_t>(row)]);
  }
  // A "$" that the grammar uses as a terminal has a column of its own, filled from FIRST only; "$"
  // from FOLLOW belongs to the last column.
  const bool followColumn = endColumn || x != SymbolTable::kEnd;
  if (vanishes && followColumn && search.Follow[cell.Row] != Search::kInfinite &&
      Search::Add(before, search.Follow[cell.Row]) < best) {
    best = Search::Add(before, search.Follow[cell.Row]);
    // One past the last symbol marks a claim through FOLLOW, the same convention that StepFor
    // reads in From.
    position = rhs.size();
  }
  if (best == Search::kInfinite) return std::nullopt;
  Pending goal;
  goal.Step.Proves = Fact{FactKind::Cell, cell.Row, x, x == SymbolTable::kEnd && !endColumn};
  goal.Step.Rule = static_cast<std::int32_t>(rule);
  goal.Step.Position = position;
  goal.Step.From = position;
  NeedVanishing(search, rhs, 0, position, goal.Needs);
  if (position < rhs.size()) {
    NeedFirst(search, rhs[position], x, goal.Needs);
  } else {
    goal.Needs.push_back(Fact{FactKind::Follow, cell.Row, x});
  }
  return Unfold(search, std::move(goal));
}

// Sets up a new search for a single fact; for several facts about one grammar, a kept Prover saves
// that work.
std::optional<Proof> Prove(const Grammar& grammar, const Fact& fact) {
  Prover prover(grammar);
  return prover.Prove(fact);
}

std::optional<size_t> CellColumn(const Grammar& grammar, const Fact& cell) {
  // "$" can name two columns, and OwnColumn tells them apart; when it is false the last one is
  // meant.
  if (cell.Symbol == SymbolTable::kEnd && !cell.OwnColumn) return grammar.EndColumn();
  if (!IsMember(grammar, cell.Symbol)) return std::nullopt;
  const std::int32_t column = grammar.Symbols.Column(cell.Symbol);
  if (column < 0) return std::nullopt;
  return static_cast<size_t>(column);
}

// The reverse of CellColumn: OwnColumn is set only for a "$" found among the grammar's symbol
// columns, so the fact leads back to the same column.
Fact CellFact(const Grammar& grammar, size_t row, size_t column) {
  if (column >= grammar.EndColumn()) return Fact{FactKind::Cell, row, SymbolTable::kEnd, false};
  const SymbolId symbol = grammar.Symbols.ColumnSymbol(column);
  return Fact{FactKind::Cell, row, symbol, symbol == SymbolTable::kEnd};
}

}  // namespace Orvane
