#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Orvane {

// An ordered list of strings, positions counted from 1, kept in order of appending.
// Beside the elements it keeps a hash index once the list grows past a handful of entries, so
// lookups stay O(1) on average for large grammars while small lists are scanned directly.
class SymbolList {
 public:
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
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  static constexpr size_t kIndexFrom = 16;

  std::vector<std::string> items_;
  std::unordered_map<std::string, int, Hash, std::equal_to<>> index_;
};

int IndexOf(std::string_view value, const SymbolList& list);
// Appends value when no element equals it; true when it did.
bool SetInsert(std::string_view value, SymbolList& list);
void AddIfAbsent(std::string_view value, SymbolList& list);

}  // namespace Orvane
