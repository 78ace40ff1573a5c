/*
 * Runs the steps of a fixed point pass by pass, with a min-heap for the current pass and a plain
 * list for the next. Byte flags keep a step from standing twice in either. A caller drains Next,
 * calling Schedule as steps change things, then starts over after Advance until that returns
 * false.
 */
#include "grammar/PassQueue.h"

#include <numeric>

namespace Orvane {

std::vector<size_t> AllSteps(size_t count) {
  std::vector<size_t> steps(count);
  std::iota(steps.begin(), steps.end(), size_t{0});
  return steps;
}

// Ascending order is already a valid min-heap.
PassQueue::PassQueue(size_t count, std::vector<size_t> first)
    : inNow_(count, 0), inNext_(count, 0) {
  for (const size_t step : first) inNow_[step] = 1;
  now_ = decltype(now_)(std::greater<>{}, std::move(first));
}

void PassQueue::Schedule(size_t step, size_t current) {
  // With current 3, step 5 joins this pass, while 3 or 2 waits.
  if (step > current) {
    if (inNow_[step]) return;
    inNow_[step] = 1;
    now_.push(step);
  } else if (!inNext_[step]) {
    inNext_[step] = 1;
    next_.push_back(step);
  }
}

bool PassQueue::Next(size_t& step) {
  if (now_.empty()) return false;
  step = now_.top();
  now_.pop();
  inNow_[step] = 0;
  return true;
}

bool PassQueue::Advance() {
  if (next_.empty()) return false;
  for (const size_t step : next_) {
    inNext_[step] = 0;
    inNow_[step] = 1;
    now_.push(step);
  }
  next_.clear();
  return true;
}

}  // namespace Orvane
