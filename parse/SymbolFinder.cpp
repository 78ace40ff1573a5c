/*
 * Builds the open-addressing table that Find probes, from the symbols of at most eight bytes.
 */
#include "parse/SymbolFinder.h"

#include <cassert>

namespace Orvane {

SymbolFinder::SymbolFinder(const SymbolTable& symbols) : symbols_(symbols) {
  size_t count = 0;
  symbols.ForEach([&](SymbolId id) { count += symbols.Name(id).size() <= kShort ? 1 : 0; });
  // 20 short symbols need 40 slots: bits stops at 6, giving 64 slots and a shift of 58.
  unsigned bits = 4;
  while ((size_t{1} << bits) < 2 * count) ++bits;
  slots_.resize(size_t{1} << bits);
  mask_ = slots_.size() - 1;
  shift_ = 64 - bits;
  symbols.ForEach([&](SymbolId id) {
    const std::string_view name = symbols.Name(id);
    if (name.size() > kShort) return;
    const std::uint64_t key = KeyOf(name, name.size());
    size_t i = SlotOf(key, name.size());
    // Find steps the same way and ends a miss at a free slot, so one must remain.
    while (slots_[i].Id != SymbolTable::kNone) {
      // Every text has one id: no two symbols share a slot's key.
      assert(slots_[i].Key != key || slots_[i].Size != name.size());
      i = (i + 1) & mask_;
    }
    slots_[i] = Slot{key, static_cast<std::uint32_t>(name.size()), id};
  });
}

}  // namespace Orvane
