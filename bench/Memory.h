#pragma once

#include <cstddef>

namespace Orvane::Bench {

// What the counting global operator new of this program has seen. Bytes are heap footprint:
// the usable size of each block plus its allocator header.
struct HeapCounts {
  std::size_t Allocations = 0;  // operator new calls since the last reset
  std::size_t Live = 0;         // bytes held now
  std::size_t Peak = 0;         // most bytes held at once since the last reset
};

HeapCounts Heap();
// Starts a new measurement: zero allocations, the peak set to what is live now.
void ResetHeapPeak();

// Peak resident set size of the whole process so far, in bytes.
std::size_t PeakRss();

}  // namespace Orvane::Bench
