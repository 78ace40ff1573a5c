#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "grammar/Grammar.h"

namespace Orvane {

// What a right side can start with after each of its positions: for every position i the
// members of FirstOfSequence(rhs, i + 1), from one walk right to left over the right side
// instead of a walk to the end from every position, which costs the square of the length on a
// long run of symbols that can vanish. Needs the finished FIRST sets.
class Following {
 public:
  explicit Following(const Grammar& grammar);

  // Reads rhs; afterwards After and Vanishes answer for every position that holds a nonterminal
  // with a row.
  void Load(const std::vector<SymbolId>& rhs);
  // The members of FirstOfSequence(rhs, i + 1) other than "#", in its order.
  std::span<const SymbolId> After(size_t i) const;
  // True when that set holds "#" or i is the last position: what follows i can vanish.
  bool Vanishes(size_t i) const { return vanishes_[i] != 0; }

 private:
  static constexpr SymbolId kNil = SymbolTable::kNone;
  struct Entry {
    SymbolId Prev = kNil;
    SymbolId Next = kNil;
    std::uint64_t Generation = 0;  // in the list while it equals generation_
  };
  using Run = std::span<const SymbolId>;

  void Clear();
  void MoveToFront(Run run);
  bool AtFront(Run run) const;
  void Unlink(SymbolId id);
  void PushFront(SymbolId id);
  Run Contribution(SymbolId symbol);
  void Snapshot(size_t i);

  const Grammar& grammar_;
  // The members after the current position, first first, each once, linked through entries_
  // by symbol id; a new generation empties the list.
  std::vector<Entry> entries_;
  SymbolId head_ = kNil;
  std::uint64_t generation_ = 1;
  std::uint64_t version_ = 0;  // counts changes of the list
  std::uint64_t snapshotVersion_ = ~std::uint64_t{0};
  std::pair<size_t, size_t> lastSnapshot_;

  std::vector<SymbolId> scratch_;                 // the members of one symbol
  std::vector<SymbolId> snapshots_;               // the lists After answers with, one after another
  std::vector<std::pair<size_t, size_t>> spans_;  // per position: its list in snapshots_
  std::vector<std::uint8_t> vanishes_;
};

}  // namespace Orvane
