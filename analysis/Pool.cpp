#include "analysis/Pool.h"

#include <algorithm>
#include <atomic>

namespace Orvane {

struct Pool::Job {
  const std::function<void(size_t, size_t)>* Task;
  size_t Count;
  std::atomic<size_t> Next{0};  // the next item to take
  size_t Done = 0;              // items finished, under the pool's mutex
  size_t Inside = 0;            // workers that took the job and have not left it
};

Pool& Pool::Shared() {
  // The fuzz targets run everything on the caller's thread: a run repeats exactly, and one
  // input's work does not wake a thread per core.
#if (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)) || \
    defined(ORVANE_POOL_NO_THREADS)
  static Pool pool(0);
#else
  static Pool pool(std::max(1u, std::thread::hardware_concurrency()) - 1);
#endif
  return pool;
}

Pool::Pool(size_t threads) {
  for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this, i] { Work(i + 1); });
}

Pool::~Pool() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void Pool::ForEach(size_t count, const std::function<void(size_t, size_t)>& task) {
  if (threads_.empty() || count < 2) {
    for (size_t i = 0; i < count; ++i) task(i, 0);
    return;
  }
  Job job{&task, count};
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(&job);
  }
  wake_.notify_all();
  size_t mine = 0;
  for (size_t i; (i = job.Next++) < count; ++mine) task(i, 0);
  std::unique_lock lock(mutex_);
  job.Done += mine;
  const auto queued = std::find(queue_.begin(), queue_.end(), &job);
  if (queued != queue_.end()) queue_.erase(queued);
  done_.wait(lock, [&] { return job.Done == count && job.Inside == 0; });
}

void Pool::Work(size_t worker) {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Job* job = queue_.front();
    ++job->Inside;
    lock.unlock();
    size_t mine = 0;
    for (size_t i; (i = job->Next++) < job->Count; ++mine) (*job->Task)(i, worker);
    lock.lock();
    // Every item is taken: no one else should pick the job up.
    const auto queued = std::find(queue_.begin(), queue_.end(), job);
    if (queued != queue_.end()) queue_.erase(queued);
    job->Done += mine;
    --job->Inside;
    done_.notify_all();
  }
}

}  // namespace Orvane
