#include "grammar/Following.h"

#include "grammar/First.h"

namespace Orvane {

Following::Following(const Grammar& grammar)
    : grammar_(grammar), entries_(grammar.Symbols.IdLimit()) {}

void Following::Unlink(SymbolId id) {
  Entry& entry = entries_[static_cast<size_t>(id)];
  if (entry.Prev != kNil) entries_[static_cast<size_t>(entry.Prev)].Next = entry.Next;
  if (entry.Next != kNil) entries_[static_cast<size_t>(entry.Next)].Prev = entry.Prev;
  if (head_ == id) head_ = entry.Next;
  entry.Prev = entry.Next = kNil;
}

void Following::PushFront(SymbolId id) {
  Entry& entry = entries_[static_cast<size_t>(id)];
  entry.Prev = kNil;
  entry.Next = head_;
  if (head_ != kNil) entries_[static_cast<size_t>(head_)].Prev = id;
  head_ = id;
  entry.Generation = generation_;
}

bool Following::AtFront(Run run) const {
  SymbolId at = head_;
  for (const SymbolId id : run) {
    if (at != id) return false;
    at = entries_[static_cast<size_t>(at)].Next;
  }
  return true;
}

// Before a symbol that can vanish come its own members first, then the list as it was, less
// those members.
void Following::MoveToFront(Run run) {
  if (AtFront(run)) return;
  for (size_t k = run.size(); k-- > 0;) {
    if (entries_[static_cast<size_t>(run[k])].Generation == generation_) Unlink(run[k]);
    PushFront(run[k]);
  }
  ++version_;
}

void Following::Clear() {
  head_ = kNil;
  ++generation_;
  ++version_;
}

Following::Run Following::Contribution(SymbolId symbol) {
  scratch_.clear();
  if (symbol == SymbolTable::kHash || symbol == SymbolTable::kEmpty) return scratch_;
  if (grammar_.Symbols.IsTerminal(symbol)) {
    scratch_.push_back(symbol);
    return scratch_;
  }
  const std::int32_t row = grammar_.Symbols.Row(symbol);
  if (row < 0 || static_cast<size_t>(row) >= grammar_.FirstSets.size()) return scratch_;
  for (const SymbolId x : grammar_.FirstSets[static_cast<size_t>(row)]) {
    if (x != SymbolTable::kHash) scratch_.push_back(x);
  }
  return scratch_;
}

// Positions whose list has not changed since the last one share its copy.
void Following::Snapshot(size_t i) {
  if (snapshotVersion_ != version_) {
    snapshotVersion_ = version_;
    const size_t begin = snapshots_.size();
    for (SymbolId at = head_; at != kNil; at = entries_[static_cast<size_t>(at)].Next) {
      snapshots_.push_back(at);
    }
    lastSnapshot_ = {begin, snapshots_.size()};
  }
  spans_[i] = lastSnapshot_;
}

void Following::Load(const std::vector<SymbolId>& rhs) {
  const size_t n = rhs.size();
  const SymbolTable& symbols = grammar_.Symbols;
  const auto hasRow = [&](SymbolId s) { return !symbols.IsTerminal(s) && symbols.Row(s) >= 0; };
  snapshots_.clear();
  spans_.assign(n, {0, 0});
  vanishes_.assign(n, 0);
  Clear();
  // Symbols left of the first nonterminal are never asked about.
  size_t first = 0;
  while (first < n && !hasRow(rhs[first])) ++first;
  bool allVanish = true;  // every symbol after position j can vanish
  for (size_t j = n; j-- > first;) {
    const SymbolId symbol = rhs[j];
    if (hasRow(symbol)) {
      Snapshot(j);
      vanishes_[j] = allVanish ? 1 : 0;
    }
    if (j == first) break;
    const bool vanishes = Orvane::Vanishes(grammar_, symbol);
    allVanish = allVanish && vanishes;
    // The same nonterminal again (A A A ...) leaves the list as it is.
    if (hasRow(symbol) && j + 1 < n && rhs[j + 1] == symbol) continue;
    const Run members = Contribution(symbol);
    if (!vanishes) Clear();
    MoveToFront(members);
  }
}

std::span<const SymbolId> Following::After(size_t i) const {
  const auto [begin, end] = spans_[i];
  return {snapshots_.data() + begin, end - begin};
}

}  // namespace Orvane
