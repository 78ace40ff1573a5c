#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvane {

// splitmix64: the same numbers on every machine and library, unlike the standard distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number below bound, which is not 0.
  size_t Below(size_t bound) { return static_cast<size_t>(Next() % bound); }
  // A number from low to high, both included.
  size_t Between(size_t low, size_t high) { return low + Below(high - low + 1); }
  // True in percent cases of a hundred.
  bool Chance(size_t percent) { return Below(100) < percent; }

 private:
  std::uint64_t state_;
};

}  // namespace Orvane
