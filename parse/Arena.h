#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace Orvane {

// Room for the many small shared objects of one pass: a million tokens, a few million tree
// nodes. They are carved one after another from large blocks instead of being asked of the heap
// one by one, and none is given back alone: the blocks go when the last object made in them is
// released. Freeing millions of small heap blocks costs more than making them; this is why.
//
// The arena counts its living objects, plus one for its maker (ArenaHandle); objects may die on
// any thread, but only one thread makes objects at a time.
class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void* Allocate(std::size_t bytes, std::size_t alignment);
  // The object made at place is gone.
  void Free(void* place, std::size_t bytes) noexcept;
  // One hold on the arena is gone (an object's, or the maker's); the last takes the arena.
  void Release() noexcept;

 private:
  struct Block {
    Block* Previous;
    std::size_t Size;
  };
  ~Arena();
  void AddBlock(std::size_t atLeast);

  std::atomic<std::size_t> live_{1};
  Block* blocks_ = nullptr;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t nextBlockSize_ = 4096;
};

// The maker's hold on a new arena, dropped when the maker is done.
class ArenaHandle {
 public:
  ArenaHandle() : arena_(new Arena) {}
  ArenaHandle(const ArenaHandle&) = delete;
  ArenaHandle& operator=(const ArenaHandle&) = delete;
  ~ArenaHandle() { arena_->Release(); }
  Arena& Get() const { return *arena_; }

 private:
  Arena* arena_;
};

template <typename T>
class ArenaAllocator {
 public:
  using value_type = T;

  explicit ArenaAllocator(Arena& arena) noexcept : arena_(&arena) {}
  template <typename U>
  ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena_(other.arena_) {}

  T* allocate(std::size_t n) {
    return static_cast<T*>(arena_->Allocate(n * sizeof(T), alignof(T)));
  }
  void deallocate(T* place, std::size_t n) noexcept { arena_->Free(place, n * sizeof(T)); }

  template <typename U>
  bool operator==(const ArenaAllocator<U>& other) const noexcept {
    return arena_ == other.arena_;
  }

 private:
  template <typename U>
  friend class ArenaAllocator;
  Arena* arena_;
};

// A shared object of type T made in arena; the object and its counts share one allocation.
template <typename T, typename... Args>
std::shared_ptr<T> MakeShared(Arena& arena, Args&&... args) {
  return std::allocate_shared<T>(ArenaAllocator<T>(arena), std::forward<Args>(args)...);
}

}  // namespace Orvane
