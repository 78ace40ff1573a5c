#include "grammar/Following.h"

namespace Orvane {

void Following::Unlink(Entry& entry) {
  if (entry.Prev != nullptr) entry.Prev->Next = entry.Next;
  if (entry.Next != nullptr) entry.Next->Prev = entry.Prev;
  if (head_ == &entry) head_ = entry.Next;
  entry.Prev = entry.Next = nullptr;
}

void Following::PushFront(Entry& entry) {
  entry.Prev = nullptr;
  entry.Next = head_;
  if (head_ != nullptr) head_->Prev = &entry;
  head_ = &entry;
  entry.Generation = generation_;
}

bool Following::AtFront(Run run) const {
  const Entry* entry = head_;
  for (const std::string* value : run) {
    if (entry == nullptr || *entry->Value != *value) return false;
    entry = entry->Next;
  }
  return true;
}

// Before a symbol that can vanish come its own members first, then the list as it was, less
// those members.
void Following::MoveToFront(Run run) {
  if (AtFront(run)) return;
  for (size_t k = run.size(); k-- > 0;) {
    Entry& entry = entries_[*run[k]];
    if (entry.Generation == generation_) {
      Unlink(entry);
    } else {
      entry.Value = run[k];
    }
    PushFront(entry);
  }
  ++version_;
}

// Before a symbol that cannot vanish come its own members alone.
void Following::Reset(Run run) {
  head_ = nullptr;
  ++generation_;
  ++version_;
  MoveToFront(run);
}

// The FIRST set of a row, or null when there is none, as FirstOfSequence finds it.
const SymbolList* Following::FirstOf(std::int32_t row) const {
  if (row < 0 || static_cast<size_t>(row) >= grammar_.FirstSets.size()) return nullptr;
  return &grammar_.FirstSets[static_cast<size_t>(row)];
}

Following::Run Following::Contribution(const std::vector<std::string>& rhs, size_t j,
                                       std::int32_t row) {
  scratch_.clear();
  if (row == kTerminal) {
    scratch_.push_back(&rhs[j]);
  } else if (const SymbolList* first = FirstOf(row)) {
    for (const std::string& x : *first) {
      if (x != "#") scratch_.push_back(&x);
    }
  }
  return scratch_;
}

// Positions whose list has not changed since the last one share its copy.
void Following::Snapshot(size_t i) {
  if (snapshotVersion_ != version_) {
    snapshotVersion_ = version_;
    const size_t begin = snapshots_.size();
    for (const Entry* entry = head_; entry != nullptr; entry = entry->Next) {
      snapshots_.push_back(entry->Value);
    }
    lastSnapshot_ = {begin, snapshots_.size()};
  }
  spans_[i] = lastSnapshot_;
}

void Following::Load(const std::vector<std::string>& rhs, const std::vector<std::int32_t>& rows) {
  const size_t n = rhs.size();
  snapshots_.clear();
  spans_.assign(n, {0, 0});
  vanishes_.assign(n, 0);
  head_ = nullptr;
  ++generation_;
  ++version_;
  // Symbols left of the first nonterminal are never asked about.
  size_t first = 0;
  while (first < n && rows[first] < 0) ++first;
  bool allVanish = true;  // every symbol after position j can vanish
  for (size_t j = n; j-- > first;) {
    const std::int32_t row = rows[j];
    if (row >= 0) {
      Snapshot(j);
      vanishes_[j] = allVanish ? 1 : 0;
    }
    if (j == first) break;
    const SymbolList* firstSet = FirstOf(row);
    const bool vanishes = row == kVanishes || (firstSet != nullptr && IndexOf("#", *firstSet) > 0);
    allVanish = allVanish && vanishes;
    // The same nonterminal again (A A A ...) leaves the list as it is.
    if (row >= 0 && j + 1 < n && rows[j + 1] == row) continue;
    const Run members = Contribution(rhs, j, row);
    if (vanishes) {
      MoveToFront(members);
    } else {
      Reset(members);
    }
  }
}

std::span<const std::string* const> Following::After(size_t i) const {
  const auto [begin, end] = spans_[i];
  return {snapshots_.data() + begin, end - begin};
}

}  // namespace Orvane
