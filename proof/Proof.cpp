#include "proof/Proof.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>
#include <utility>

#include "proof/ProofSearch.h"

namespace Orvane {
namespace {

using Search = Prover::Search;

bool IsMember(const Grammar& grammar, SymbolId symbol) {
  return symbol != SymbolTable::kHash && grammar.Symbols.Has(symbol) &&
         SymbolTable::IsTerminal(symbol);
}

std::uint64_t Key(const Fact& fact) { return Search::Key(fact); }

// The nonterminals of rhs[begin, end), each once, as facts that they vanish.
void NeedVanishing(Search& search, const std::vector<SymbolId>& rhs, size_t begin, size_t end,
                   std::vector<Fact>& needs) {
  const std::uint32_t mark = search.NextMark();
  for (size_t i = begin; i < end; ++i) {
    const std::int32_t row = search.RowOf(rhs[i]);
    if (row < 0 || search.Marks[static_cast<size_t>(row)] == mark) continue;
    search.Marks[static_cast<size_t>(row)] = mark;
    needs.push_back(Fact{FactKind::Nullable, static_cast<size_t>(row), 0});
  }
}

// The fact that symbol (a nonterminal) has the member in FIRST, when it is not the member itself.
void NeedFirst(const Search& search, SymbolId symbol, SymbolId member, std::vector<Fact>& needs) {
  const std::int32_t row = search.RowOf(symbol);
  if (row >= 0) needs.push_back(Fact{FactKind::First, static_cast<size_t>(row), member});
}

// The step that gives a fact by its reason; the facts it uses go to the end of needs, in the
// order it names them: what must vanish first, then the one fact about its member.
ProofStep StepFor(Search& search, const Fact& fact, std::vector<Fact>& needs) {
  ProofStep step;
  step.Proves = fact;
  const Grammar& grammar = search.G;
  const Search::Reason* chosen = nullptr;
  for (const auto& [key, why] : search.Chosen) {
    if (key == Key(fact)) chosen = &why;
  }
  if (fact.Kind == FactKind::Nullable) {
    step.Rule = chosen ? chosen->Rule : search.NullRule[fact.Row];
    const Rule& rule = grammar.Rules[static_cast<size_t>(step.Rule)];
    if (!PushesNothing(rule)) NeedVanishing(search, rule.Rhs, 0, rule.Rhs.size(), needs);
    return step;
  }
  const Search::Reason why = chosen                         ? *chosen
                             : fact.Kind == FactKind::First ? search.FirstWhy[fact.Row]
                                                            : search.FollowWhy[fact.Row];
  step.Rule = why.Rule;
  step.Position = why.Position;
  step.From = why.From;
  if (why.Rule < 0) return step;  // "$" after the start symbol
  const Rule& rule = grammar.Rules[static_cast<size_t>(why.Rule)];
  if (fact.Kind == FactKind::First) {
    NeedVanishing(search, rule.Rhs, 0, why.Position, needs);
    NeedFirst(search, rule.Rhs[why.Position], fact.Symbol, needs);
  } else if (why.From < rule.Rhs.size()) {
    NeedVanishing(search, rule.Rhs, why.Position + 1, why.From, needs);
    NeedFirst(search, rule.Rhs[why.From], fact.Symbol, needs);
  } else {
    NeedVanishing(search, rule.Rhs, why.Position + 1, rule.Rhs.size(), needs);
    const auto lhs = static_cast<size_t>(grammar.Symbols.Row(rule.Lhs));
    needs.push_back(Fact{FactKind::Follow, lhs, fact.Symbol});
  }
  return step;
}

// The steps of one proof by fact: most proofs are short, and a scan of a few keys beats hashing.
class StepIndex {
 public:
  explicit StepIndex(std::vector<std::pair<std::uint64_t, size_t>>& few) : few_(few) {
    few_.clear();
  }
  const size_t* Find(std::uint64_t key) const {
    if (many_.empty()) {
      for (const auto& [k, step] : few_) {
        if (k == key) return &step;
      }
      return nullptr;
    }
    const auto found = many_.find(key);
    return found == many_.end() ? nullptr : &found->second;
  }
  void Add(std::uint64_t key, size_t step) {
    if (many_.empty() && few_.size() < 32) {
      few_.emplace_back(key, step);
      return;
    }
    if (many_.empty()) many_.insert(few_.begin(), few_.end());
    many_.emplace(key, step);
  }

 private:
  std::vector<std::pair<std::uint64_t, size_t>>& few_;
  std::unordered_map<std::uint64_t, size_t> many_;
};

Search::Cost CostOf(const Search& search, const Fact& fact) {
  switch (fact.Kind) {
    case FactKind::Nullable:
      return search.NullCost[fact.Row];
    case FactKind::First:
      return search.First[fact.Row];
    case FactKind::Follow:
      return search.Follow[fact.Row];
    case FactKind::Cell:
      break;
  }
  return Search::kInfinite;
}

// Whether the fact's proof is kept: the costs (and so the reasons) it was unfolded by are the
// search's own, never a shorter proof's choices.
bool Keeps(const Search& search, const Fact& fact) {
  return search.Chosen.empty() && CostOf(search, fact) <= Search::kKept;
}

Search::Kept& KeptOf(Search& search, const Fact& fact) {
  if (fact.Kind == FactKind::Nullable) return search.KeptNull[fact.Row];
  return fact.Kind == FactKind::First ? search.KeptFirst[fact.Row] : search.KeptFollow[fact.Row];
}

// The next stamp of a kind; when it wraps, the stamps of every stored step are cleared, so that
// none reads as new.
std::uint32_t NextStamp(std::uint32_t& counter, std::vector<std::uint32_t>& stamps) {
  if (++counter == 0) {
    std::fill(stamps.begin(), stamps.end(), 0);
    counter = 1;
  }
  return counter;
}

// The proof of a fact that Keeps, as Unfold gives it: the kept proofs of what it uses, one after
// another with the facts already there left out, then its own step. Each fact it uses costs
// less than it, so the calls go at most kKept deep. The steps of a fact that Keeps are stored
// once for the store, so a fact is in a proof exactly when its own stored step is.
const std::vector<std::uint32_t>& KeptProof(Search& search, const Fact fact) {
  Search::Kept& kept = KeptOf(search, fact);
  const std::uint32_t now = fact.Kind == FactKind::Nullable ? search.Stores : search.Solves;
  if (kept.Made == now) return kept.Ids;
  // What it uses sits on top of the room the calls share, from begin on.
  std::vector<Fact>& room = search.KeptNeeds;
  const size_t begin = room.size();
  const ProofStep step = StepFor(search, fact, room);
  const size_t end = room.size();
  size_t size = 1;
  for (size_t n = begin; n < end; ++n) size += KeptProof(search, room[n]).size();
  const std::uint32_t merge = NextStamp(search.Merges, search.InMerge);
  std::vector<std::uint32_t> ids;
  ids.reserve(std::min<size_t>(size, Search::kKept + 1));
  std::vector<std::uint32_t>& uses = search.UsesRoom;
  uses.clear();
  for (size_t n = begin; n < end; ++n) {
    const std::vector<std::uint32_t>& used = KeptOf(search, room[n]).Ids;
    for (const std::uint32_t id : used) {
      if (search.InMerge[id] == merge) continue;
      search.InMerge[id] = merge;
      ids.push_back(id);
    }
    uses.push_back(used.back());
  }
  room.resize(begin);
  ids.push_back(search.AddStep(step, uses.data(), uses.size()));
  kept.Ids = std::move(ids);
  kept.Made = now;
  return kept.Ids;
}

// The steps below the goal, each fact once, every step after the ones it uses. The reasons
// point from a fact to facts settled before it, so the walk meets no cycle. What it uses that is
// kept comes as its kept proof, less the facts already there, in the order a walk would give.
Proof Unfold(Search& search, ProofStep goal, std::vector<Fact>& needs) {
  std::vector<std::uint32_t> ids;
  ids.reserve(16);
  const std::uint32_t in = NextStamp(search.Proofs, search.InProof);
  StepIndex index(search.Made);  // the facts unfolded here, not kept, by key: their ids
  std::vector<Search::Waiting>& stack = search.Stack;
  stack.clear();
  stack.push_back(Search::Waiting{std::move(goal), 0, needs.size(), 0});
  while (!stack.empty()) {
    Search::Waiting& top = stack.back();
    if (top.Next < top.End) {
      const Fact need = needs[top.Next++];
      if (Keeps(search, need)) {
        for (const std::uint32_t id : KeptProof(search, need)) {
          if (search.InProof[id] == in) continue;
          search.InProof[id] = in;
          ids.push_back(id);
        }
        continue;
      }
      if (index.Find(Key(need)) != nullptr) continue;
      const size_t begin = needs.size();
      ProofStep step = StepFor(search, need, needs);
      stack.push_back(Search::Waiting{std::move(step), begin, needs.size(), begin});
      continue;
    }
    std::vector<std::uint32_t>& uses = search.UsesRoom;
    uses.clear();
    for (size_t k = top.Begin; k < top.End; ++k) {
      const Fact& need = needs[k];
      uses.push_back(Keeps(search, need) ? KeptOf(search, need).Ids.back()
                                         : static_cast<std::uint32_t>(*index.Find(Key(need))));
    }
    const std::uint32_t id = search.AddStep(top.Step, uses.data(), uses.size());
    search.InProof[id] = in;
    index.Add(Key(top.Step.Proves), id);
    ids.push_back(id);
    needs.resize(top.Begin);
    stack.pop_back();
  }
  return Proof(search.Store, std::move(ids));
}

Proof Unfold(Search& search, const Fact& fact) {
  if (Keeps(search, fact)) return Proof(search.Store, KeptProof(search, fact));
  search.Needs.clear();
  ProofStep goal = StepFor(search, fact, search.Needs);
  return Unfold(search, std::move(goal), search.Needs);
}

// The proof by the costs, or a shorter one where a fact serves twice. A proof of two steps is
// as short as any: one of a single step would cost one.
Proof Shortest(Search& search, const Fact& fact) {
  Proof proof = Unfold(search, fact);
  if (proof.Size() > 2 && search.Shorten(fact, -1, proof.Size())) {
    proof = Unfold(search, fact);
    search.Chosen.clear();
  }
  return proof;
}

}  // namespace

Proof::Proof(const std::vector<ProofStep>& steps) {
  auto store = std::make_shared<ProofStore>();
  for (const ProofStep& step : steps) {
    ids_.push_back(static_cast<std::uint32_t>(store->Steps.size()));
    store->Steps.push_back(ProofStore::Step{step.Proves, step.Rule,
                                            static_cast<std::uint32_t>(step.Uses.size()),
                                            step.Position, step.From, store->Uses.size()});
    store->Uses.insert(store->Uses.end(), step.Uses.begin(), step.Uses.end());
  }
  store_ = std::move(store);
}

std::vector<ProofStep> Proof::Steps() const {
  std::vector<ProofStep> steps;
  if (ids_.empty()) return steps;
  std::unordered_map<std::uint32_t, std::uint32_t> at;
  at.reserve(ids_.size());
  for (size_t k = 0; k < ids_.size(); ++k) at.emplace(ids_[k], static_cast<std::uint32_t>(k));
  steps.reserve(ids_.size());
  for (const std::uint32_t id : ids_) {
    const ProofStore::Step& stored = store_->Steps[id];
    ProofStep& step = steps.emplace_back();
    step.Proves = stored.Proves;
    step.Rule = stored.Rule;
    step.Position = stored.Position;
    step.From = stored.From;
    for (size_t u = 0; u < stored.UsesCount; ++u) {
      const std::uint32_t use = store_->Uses[stored.UsesBegin + u];
      const auto found = at.find(use);
      step.Uses.push_back(found == at.end() ? use : found->second);
    }
  }
  return steps;
}

Prover::Prover(const Grammar& grammar) : search_(std::make_unique<Search>(grammar)) {}
Prover::~Prover() = default;

std::optional<Proof> Prover::Prove(const Fact& fact) {
  const Grammar& grammar = search_->G;
  if (fact.Row >= grammar.Rows()) return std::nullopt;
  switch (fact.Kind) {
    case FactKind::Nullable:
      if (search_->NullCost[fact.Row] == Search::kInfinite) return std::nullopt;
      return Shortest(*search_, Fact{FactKind::Nullable, fact.Row, 0});
    case FactKind::First:
    case FactKind::Follow: {
      if (!IsMember(grammar, fact.Symbol)) return std::nullopt;
      search_->Solve(fact.Symbol);
      const auto& cost = fact.Kind == FactKind::First ? search_->First : search_->Follow;
      if (cost[fact.Row] == Search::kInfinite) return std::nullopt;
      return Shortest(*search_, Fact{fact.Kind, fact.Row, fact.Symbol});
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
  if (cell.Kind != FactKind::Cell || !column || cell.Row >= grammar.Rows() ||
      rule >= grammar.Rules.size() ||
      grammar.Symbols.Row(grammar.Rules[rule].Lhs) != static_cast<std::int32_t>(cell.Row)) {
    return std::nullopt;
  }
  const SymbolId x = cell.Symbol;
  const bool endColumn = *column == grammar.EndColumn();
  search_->Solve(x);
  Search& search = *search_;
  const std::vector<SymbolId>& rhs = grammar.Rules[rule].Rhs;
  Search::Cost best = Search::kInfinite;
  size_t position = 0;
  Search::Cost before = 0;
  bool vanishes = true;
  const std::uint32_t mark = search.NextMark();  // a nonterminal twice vanishes by one proof
  for (size_t j = 0; j < rhs.size() && vanishes; ++j) {
    if (rhs[j] == SymbolTable::kHash || rhs[j] == SymbolTable::kEmpty) continue;
    const std::int32_t row = search.RowOf(rhs[j]);
    Search::Cost own = Search::kInfinite;
    if (row < 0) {
      own = rhs[j] == x ? 0 : Search::kInfinite;
      vanishes = false;
    } else {
      own = search.First[static_cast<size_t>(row)];
      vanishes = search.NullCost[static_cast<size_t>(row)] != Search::kInfinite;
    }
    if (!endColumn && own != Search::kInfinite && Search::Add(before, own) < best) {
      best = Search::Add(before, own);
      position = j;
    }
    if (row >= 0 && vanishes && search.Marks[static_cast<size_t>(row)] != mark) {
      before = Search::Add(before, search.NullCost[static_cast<size_t>(row)]);
      search.Marks[static_cast<size_t>(row)] = mark;
    }
  }
  const bool followColumn = endColumn || x != SymbolTable::kEnd;
  if (vanishes && followColumn && search.Follow[cell.Row] != Search::kInfinite &&
      Search::Add(before, search.Follow[cell.Row]) < best) {
    best = Search::Add(before, search.Follow[cell.Row]);
    position = rhs.size();
  }
  if (best == Search::kInfinite) return std::nullopt;
  const Fact fact{FactKind::Cell, cell.Row, x, x == SymbolTable::kEnd && !endColumn};
  const auto unfold = [&](size_t at) {
    ProofStep goal;
    goal.Proves = fact;
    goal.Rule = static_cast<std::int32_t>(rule);
    goal.Position = at;
    goal.From = at;
    std::vector<Fact>& needs = search.Needs;
    needs.clear();
    NeedVanishing(search, rhs, 0, at, needs);
    if (at < rhs.size()) {
      NeedFirst(search, rhs[at], x, needs);
    } else {
      needs.push_back(Fact{FactKind::Follow, cell.Row, x});
    }
    return Unfold(search, std::move(goal), needs);
  };
  Proof proof = unfold(position);
  if (proof.Size() > 2 && search.Shorten(fact, static_cast<std::int32_t>(rule), proof.Size())) {
    for (const auto& [key, why] : search.Chosen) {
      if (key == Key(fact)) position = why.Position;
    }
    proof = unfold(position);
    search.Chosen.clear();
  }
  return proof;
}

std::optional<Proof> Prove(const Grammar& grammar, const Fact& fact) {
  Prover prover(grammar);
  return prover.Prove(fact);
}

std::optional<size_t> CellColumn(const Grammar& grammar, const Fact& cell) {
  if (cell.Symbol == SymbolTable::kEnd && !cell.OwnColumn) return grammar.EndColumn();
  if (!IsMember(grammar, cell.Symbol)) return std::nullopt;
  const std::int32_t column = grammar.Symbols.Column(cell.Symbol);
  if (column < 0) return std::nullopt;
  return static_cast<size_t>(column);
}

Fact CellFact(const Grammar& grammar, size_t row, size_t column) {
  if (column >= grammar.EndColumn()) return Fact{FactKind::Cell, row, SymbolTable::kEnd, false};
  const SymbolId symbol = grammar.Symbols.ColumnSymbol(column);
  return Fact{FactKind::Cell, row, symbol, symbol == SymbolTable::kEnd};
}

}  // namespace Orvane
