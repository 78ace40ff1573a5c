#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// An ordered list of strings, positions counted from 1, kept in order of appending.
// Once the list grows past a handful of entries it keeps a hash index beside the elements, so
// lookups stay O(1) on average for large grammars while small lists are scanned directly. The
// index holds positions, not copies of the strings: an open-addressing table, at most half full.
class SymbolList {
 public:
  SymbolList() = default;
  // A list that keeps its index from indexFrom elements on; 0: always, for a list that is
  // looked up far more often than it grows.
  explicit SymbolList(size_t indexFrom) : indexFrom_(indexFrom) {}

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  // The element at position pos, 1 <= pos <= Count().
  const std::string& At(int pos) const { return items_[static_cast<size_t>(pos - 1)]; }
  void Append(std::string value);
  // Position of the last element equal to value, or -1.
  int Find(std::string_view value) const;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  struct Slot {
    std::uint32_t Pos = 0;  // position of the element, 0 for a free slot
    std::uint32_t Hash = 0;
  };

  static std::uint32_t HashOf(std::string_view value);
  // The slot that holds value, or the free slot where it belongs.
  size_t Probe(std::string_view value, std::uint32_t hash) const;
  void Index(int pos);
  void Grow();

  std::vector<std::string> items_;
  size_t indexFrom_ = 16;
  std::vector<Slot> index_;  // empty until the list reaches indexFrom_ elements
};

int IndexOf(std::string_view value, const SymbolList& list);
// Appends value when no element equals it; true when it did.
bool SetInsert(std::string_view value, SymbolList& list);
void AddIfAbsent(std::string_view value, SymbolList& list);

}  // namespace Orvane
