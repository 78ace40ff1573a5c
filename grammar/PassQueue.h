#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

namespace Orvane {

// The set computations are defined as whole passes over every rule until a pass changes nothing;
// the order of the elements they insert depends on that. A step (a rule, or a place in a rule)
// can only change something when a set it reads has changed since it last ran, so only those
// steps need to run again. This queue hands them out pass by pass, within a pass in increasing
// order, exactly as the whole passes would meet them.
class PassQueue {
 public:
  // The first pass holds every step 0 to count - 1.
  explicit PassQueue(size_t count);
  // The first pass holds the given steps, in increasing order.
  PassQueue(size_t count, std::vector<size_t> first);

  // Step is due again after a change made by step current: still in this pass when it comes
  // after current, otherwise in the next pass.
  void Schedule(size_t step, size_t current);
  // The next step of this pass; false when the pass is over.
  bool Next(size_t& step);
  // Starts the next pass; false when no step is due.
  bool Advance();
  // The number of the pass under way, from 1.
  size_t Pass() const { return pass_; }

 private:
  std::priority_queue<size_t, std::vector<size_t>, std::greater<>> now_;
  std::vector<size_t> next_;
  std::vector<std::uint8_t> inNow_;
  std::vector<std::uint8_t> inNext_;
  size_t pass_ = 1;
};

}  // namespace Orvane
