/*
 * Replaces the plain and nothrow forms of global operator new and delete, routing them through
 * Allocate and Release, which keep one set of counters. Both measure a block with Footprint, so
 * freeing takes off exactly what allocating added.
 */
#include "bench/Memory.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cstdlib>
#include <new>

namespace Orvane::Bench {
namespace {

// Plain counters: the benchmarks run on one thread.
HeapCounts counts;

// glibc keeps one size word in front of every block.
std::size_t Footprint(void* block) { return malloc_usable_size(block) + sizeof(std::size_t); }

void* Allocate(std::size_t size) {
  // malloc(0) may return null, which the next line would take for exhausted memory.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  ++counts.Allocations;
  counts.Live += Footprint(block);
  if (counts.Live > counts.Peak) counts.Peak = counts.Live;
  return block;
}

void Release(void* block) noexcept {
  if (block == nullptr) return;
  // Measured before the free, since the block may not be queried afterwards.
  counts.Live -= Footprint(block);
  std::free(block);
}

}  // namespace

HeapCounts Heap() { return counts; }

void ResetHeapPeak() {
  counts.Allocations = 0;
  // Live is kept: blocks from before the reset are still subtracted when freed, and a zeroed count
  // would wrap.
  counts.Peak = counts.Live;
}

std::size_t PeakRss() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in KiB: 2048 becomes 2,097,152 bytes.
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

}  // namespace Orvane::Bench

void* operator new(std::size_t size) { return Orvane::Bench::Allocate(size); }
void* operator new[](std::size_t size) { return Orvane::Bench::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving this noexcept function would end the program.
  try {
    return Orvane::Bench::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* block) noexcept { Orvane::Bench::Release(block); }
void operator delete[](void* block) noexcept { Orvane::Bench::Release(block); }
// The size passed in is ignored; Release asks malloc instead.
void operator delete(void* block, std::size_t) noexcept { Orvane::Bench::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Orvane::Bench::Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Orvane::Bench::Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  Orvane::Bench::Release(block);
}
