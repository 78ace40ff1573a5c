#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvane {

// The process's one set of worker threads, for searches that do not depend on each other. The
// batch command and the window's analysis share it: whoever asks runs items too, so a request
// made while the threads are busy with another still moves on.
//
// ForEach(count, task) calls task(item, worker) once for every item in [0, count), in no fixed
// order and on several threads at once, and returns when every call has returned. worker is in
// [0, Workers()) and no two calls at the same moment within one ForEach share it, so a task may
// keep a buffer per worker. Without threads (a single core, a build without them) the items run
// in order on the caller's thread.
class Pool {
 public:
  static Pool& Shared();

  size_t Workers() const { return threads_.size() + 1; }
  void ForEach(size_t count, const std::function<void(size_t item, size_t worker)>& task);

  explicit Pool(size_t threads);
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

 private:
  struct Job;
  void Work(size_t worker);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;  // a job was queued, or the pool stops
  std::condition_variable done_;  // a worker finished its part of a job
  std::deque<Job*> queue_;        // jobs with items that no worker has taken yet
  bool stop_ = false;
};

}  // namespace Orvane
