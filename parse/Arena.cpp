#include "parse/Arena.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

// Under AddressSanitizer the arena marks what is not in use, so that a stale pointer into a
// block is caught as it would be in a heap block of its own.
#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_ASAN 1
#endif
#endif
#ifdef ORVANE_ASAN
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(place, size) ((void)(place), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(place, size) ((void)(place), (void)(size))
#endif

namespace Orvane {
namespace {

// Blocks double from a page up to this, so that a small pass stays small.
constexpr std::size_t kLargestBlock = std::size_t{1} << 20;
// Largest blocks kept for the next arena instead of going back to the heap: memory fresh from
// the system costs a page fault per page, and a tree of a million nodes takes a few hundred
// blocks, again on every pass.
constexpr std::size_t kKeptBlocks = 256;

class BlockCache {
 public:
  void* Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (blocks_.empty()) return nullptr;
    void* block = blocks_.back();
    blocks_.pop_back();
    return block;
  }
  bool Keep(void* block) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (blocks_.size() >= kKeptBlocks) return false;
    ASAN_POISON_MEMORY_REGION(block, kLargestBlock);
    blocks_.push_back(block);
    return true;
  }

 private:
  std::mutex mutex_;
  std::vector<void*> blocks_;
};

// Never destroyed: an arena may be released while statics are torn down.
BlockCache& Cache() {
  static BlockCache* const cache = new BlockCache;
  return *cache;
}

}  // namespace

Arena::~Arena() {
  while (blocks_ != nullptr) {
    Block* previous = blocks_->Previous;
    const std::size_t size = blocks_->Size;
    ASAN_UNPOISON_MEMORY_REGION(blocks_, size);
    const bool kept = size == kLargestBlock && Cache().Keep(blocks_);
    if (!kept) ::operator delete(static_cast<void*>(blocks_));
    blocks_ = previous;
  }
}

void Arena::AddBlock(std::size_t atLeast) {
  const std::size_t size = std::max(nextBlockSize_, atLeast + sizeof(Block));
  nextBlockSize_ = std::min(nextBlockSize_ * 2, kLargestBlock);
  void* memory = size == kLargestBlock ? Cache().Take() : nullptr;
  if (memory == nullptr) memory = ::operator new(size);
  ASAN_UNPOISON_MEMORY_REGION(memory, sizeof(Block));
  Block* block = new (memory) Block{blocks_, size};
  blocks_ = block;
  next_ = reinterpret_cast<std::byte*>(block + 1);
  end_ = reinterpret_cast<std::byte*>(block) + size;
  ASAN_POISON_MEMORY_REGION(next_, static_cast<std::size_t>(end_ - next_));
}

void* Arena::Allocate(std::size_t bytes, std::size_t alignment) {
  const auto alignedNext = [&] {
    const auto at = reinterpret_cast<std::uintptr_t>(next_);
    return (at + alignment - 1) & ~(alignment - 1);
  };
  std::uintptr_t place = alignedNext();
  const auto end = reinterpret_cast<std::uintptr_t>(end_);
  if (next_ == nullptr || place > end || bytes > end - place) {
    AddBlock(bytes + alignment);
    place = alignedNext();
  }
  next_ = reinterpret_cast<std::byte*>(place + bytes);
  live_.fetch_add(1, std::memory_order_relaxed);
  ASAN_UNPOISON_MEMORY_REGION(reinterpret_cast<void*>(place), bytes);
  return reinterpret_cast<void*>(place);
}

void Arena::Free(void* place, std::size_t bytes) noexcept {
  ASAN_POISON_MEMORY_REGION(place, bytes);
  Release();
}

void Arena::Release() noexcept {
  if (live_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

}  // namespace Orvane
