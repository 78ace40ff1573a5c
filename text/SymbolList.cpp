#include "text/SymbolList.h"

#include <algorithm>
#include <cstring>

namespace Orvane {

// Eight bytes at a time, multiplied and folded: symbols and tokens are short, and every token of
// a program is looked up, so the hash must cost little more than reading the bytes.
std::uint32_t SymbolList::HashOf(std::string_view value) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t hash = value.size() * kMultiplier;
  size_t i = 0;
  for (; i + 8 <= value.size(); i += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, value.data() + i, 8);
    hash = (hash ^ chunk) * kMultiplier;
    hash ^= hash >> 29;
  }
  std::uint64_t tail = 0;
  for (size_t k = 0; i + k < value.size(); ++k) {
    tail |= std::uint64_t{static_cast<unsigned char>(value[i + k])} << (8 * k);
  }
  hash = (hash ^ tail) * kMultiplier;
  hash ^= hash >> 32;
  return static_cast<std::uint32_t>(hash);
}

size_t SymbolList::Probe(std::string_view value, std::uint32_t hash) const {
  const size_t mask = index_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = index_[i];
    if (slot.Pos == 0) return i;
    if (slot.Hash == hash && items_[slot.Pos - 1] == value) return i;
  }
}

void SymbolList::Grow() {
  std::vector<Slot> old(std::max<size_t>(64, index_.size() * 2));
  old.swap(index_);
  const size_t mask = index_.size() - 1;
  // The slots hold distinct elements, so each one only needs a free place.
  for (const Slot& slot : old) {
    if (slot.Pos == 0) continue;
    size_t i = slot.Hash & mask;
    while (index_[i].Pos != 0) i = (i + 1) & mask;
    index_[i] = slot;
  }
}

// Enters the element at pos; an equal earlier element hands its slot over, so Find keeps
// answering the last equal position.
void SymbolList::Index(int pos) {
  if (2 * items_.size() > index_.size()) Grow();
  const std::string& value = At(pos);
  const std::uint32_t hash = HashOf(value);
  index_[Probe(value, hash)] = Slot{static_cast<std::uint32_t>(pos), hash};
}

void SymbolList::Append(std::string value) {
  items_.push_back(std::move(value));
  if (items_.size() > indexFrom_) {
    Index(Count());
  } else if (items_.size() == indexFrom_) {
    for (int p = 1; p <= Count(); ++p) Index(p);
  }
}

int SymbolList::Find(std::string_view value) const {
  if (items_.size() >= indexFrom_ && !index_.empty()) {
    const Slot& slot = index_[Probe(value, HashOf(value))];
    return slot.Pos == 0 ? -1 : static_cast<int>(slot.Pos);
  }
  for (size_t i = items_.size(); i-- > 0;) {
    if (items_[i] == value) return static_cast<int>(i) + 1;
  }
  return -1;
}

int IndexOf(std::string_view value, const SymbolList& list) { return list.Find(value); }

bool SetInsert(std::string_view value, SymbolList& list) {
  if (list.Find(value) != -1) return false;
  list.Append(std::string(value));
  return true;
}

void AddIfAbsent(std::string_view value, SymbolList& list) { SetInsert(value, list); }

}  // namespace Orvane
