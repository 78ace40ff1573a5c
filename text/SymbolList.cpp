#include "text/SymbolList.h"

namespace Orvane {

void SymbolList::Append(std::string value) {
  items_.push_back(std::move(value));
  const int pos = Count();
  if (items_.size() > kIndexFrom) {
    // Appending keeps "last equal element" semantics: a later duplicate takes over the entry.
    index_.insert_or_assign(items_.back(), pos);
  } else if (items_.size() == kIndexFrom) {
    for (int p = 1; p <= pos; ++p) index_.insert_or_assign(At(p), p);
  }
}

int SymbolList::Find(std::string_view value) const {
  if (items_.size() >= kIndexFrom) {
    const auto hit = index_.find(value);
    return hit == index_.end() ? -1 : hit->second;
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
