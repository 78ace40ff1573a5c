#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "grammar/Grammar.h"

namespace Orvane {

// What a right side can start with after each of its positions: for every position i the
// members of FirstOfSequence(rhs, i + 1), from one walk right to left over the right side
// instead of a walk to the end from every position, which costs the square of the length on a
// long run of symbols that can vanish. Needs the finished FIRST sets.
class Following {
 public:
  // How Load sees a position; any value from 0 up is the row of a nonterminal.
  static constexpr std::int32_t kVanishes = -3;  // "#" or the empty symbol
  static constexpr std::int32_t kTerminal = -2;
  static constexpr std::int32_t kNoSet = -1;  // a nonterminal symbol outside Nonterminals

  explicit Following(const Grammar& grammar) : grammar_(grammar) {}

  // Reads rhs, whose positions are classified in rows; afterwards After and Vanishes answer for
  // every position that holds a nonterminal row.
  void Load(const std::vector<std::string>& rhs, const std::vector<std::int32_t>& rows);
  // The members of FirstOfSequence(rhs, i + 1) other than "#", in its order.
  std::span<const std::string* const> After(size_t i) const;
  // True when that set holds "#" or i is the last position: what follows i can vanish.
  bool Vanishes(size_t i) const { return vanishes_[i] != 0; }

 private:
  struct Entry {
    const std::string* Value = nullptr;
    Entry* Prev = nullptr;
    Entry* Next = nullptr;
    std::uint64_t Generation = 0;  // in the list while it equals generation_
  };
  using Run = std::span<const std::string* const>;

  void Reset(Run run);
  void MoveToFront(Run run);
  bool AtFront(Run run) const;
  void Unlink(Entry& entry);
  void PushFront(Entry& entry);
  const SymbolList* FirstOf(std::int32_t row) const;
  Run Contribution(const std::vector<std::string>& rhs, size_t j, std::int32_t row);
  void Snapshot(size_t i);

  const Grammar& grammar_;
  // The members after the current position, first first, each once; the entries live on from
  // one right side to the next and leave the list by a new generation.
  std::unordered_map<std::string_view, Entry> entries_;
  Entry* head_ = nullptr;
  std::uint64_t generation_ = 1;
  std::uint64_t version_ = 0;  // counts changes of the list
  std::uint64_t snapshotVersion_ = ~std::uint64_t{0};
  std::pair<size_t, size_t> lastSnapshot_;

  std::vector<const std::string*> scratch_;       // the members of one symbol
  std::vector<const std::string*> snapshots_;     // the lists After answers with, one after another
  std::vector<std::pair<size_t, size_t>> spans_;  // per position: its list in snapshots_
  std::vector<std::uint8_t> vanishes_;
};

}  // namespace Orvane
