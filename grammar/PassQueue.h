#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

namespace Orvane {

// The steps (rules, or places in rules) due in the passes of a fixed point. A whole pass would
// run every step in order; a step whose inputs have not changed since it last ran changes
// nothing, so a pass holds only the steps due again, still in increasing order. A step made due
// by an earlier step of the same pass still runs in it; one made due by itself or a later step
// waits for the next pass, as the whole passes would meet them.
class PassQueue {
 public:
  // The first pass holds the given steps, in increasing order, out of count.
  PassQueue(size_t count, std::vector<size_t> first);

  // The next step of this pass; false when the pass is over.
  bool Next(size_t& step);
  // Step is due again after a change made by step current.
  void Schedule(size_t step, size_t current);
  // Starts the next pass; false when no step is due in it.
  bool Advance();

 private:
  std::priority_queue<size_t, std::vector<size_t>, std::greater<>> now_;
  std::vector<size_t> next_;
  std::vector<std::uint8_t> inNow_;
  std::vector<std::uint8_t> inNext_;
};

// 0, 1, ..., count - 1.
std::vector<size_t> AllSteps(size_t count);

}  // namespace Orvane
