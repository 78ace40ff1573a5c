#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "grammar/Symbols.h"

namespace Orvane {

// The id of a program's word among a grammar's symbols, as SymbolTable::Find gives it, for a
// million words a parse: a word of up to eight bytes is one integer, looked up in a table of
// the symbols that short, without hashing or comparing its text byte by byte; a longer one asks
// the symbol table. The table is at most half full; the finder keeps a reference to symbols,
// which must outlive it and not change.
class SymbolFinder {
 public:
  explicit SymbolFinder(const SymbolTable& symbols);

  // The id of word, or kNone. readable: how many bytes from word.data() on may be read, at
  // least word.size(); eight or more let a short word be loaded whole.
  SymbolId Find(std::string_view word, size_t readable) const {
    if (word.size() > kShort) return symbols_.Find(word);
    const std::uint64_t key = KeyOf(word, readable);
    for (size_t i = SlotOf(key, word.size());; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.Id == SymbolTable::kNone) return SymbolTable::kNone;
      if (slot.Key == key && slot.Size == word.size()) return slot.Id;
    }
  }
  SymbolId Find(std::string_view word) const { return Find(word, word.size()); }

 private:
  static constexpr size_t kShort = 8;
  struct Slot {
    std::uint64_t Key = 0;
    std::uint32_t Size = 0;
    SymbolId Id = SymbolTable::kNone;  // kNone: a free slot
  };

  // The word's bytes as a little-endian integer, zero above its length.
  static std::uint64_t KeyOf(std::string_view word, size_t readable) {
    std::uint64_t key = 0;
    if (readable >= kShort && std::endian::native == std::endian::little) {
      std::memcpy(&key, word.data(), kShort);
      return word.size() == kShort ? key : key & ((std::uint64_t{1} << (8 * word.size())) - 1);
    }
    for (size_t k = 0; k < word.size(); ++k) {
      key |= std::uint64_t{static_cast<unsigned char>(word[k])} << (8 * k);
    }
    return key;
  }
  size_t SlotOf(std::uint64_t key, size_t size) const {
    return static_cast<size_t>(((key ^ size) * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  const SymbolTable& symbols_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;
  unsigned shift_ = 0;
};

}  // namespace Orvane
