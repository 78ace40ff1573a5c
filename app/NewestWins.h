#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

namespace Orvane {

// Work the interface thread hands to threads of its own, where each request supersedes every
// request before it: the newer edit wins. The work may look at Latest() and stop early (before
// it starts, too), and a result that is no longer the newest is dropped,
// in the thread that made it or on the interface thread when it arrives late. So the interface
// thread is never busy with the work, and never shows a result older than one it has shown.
//
// The receiver of the results owns this record: destroying it supersedes all work and waits
// for the threads, before the receiver itself goes.
class NewestWins {
 public:
  explicit NewestWins(int threads = 2) { pool_.setMaxThreadCount(threads); }
  ~NewestWins() {
    Supersede();
    pool_.waitForDone();
  }
  NewestWins(const NewestWins&) = delete;
  NewestWins& operator=(const NewestWins&) = delete;

  // Starts make(generation) on a thread, a new generation that supersedes all before it. A
  // result that make returns (a unique_ptr or shared_ptr, empty when it stopped early) is handed to
  // take(std::shared_ptr) on the receiver's thread if it is still the newest then.
  template <class Make, class Take>
  std::uint64_t Run(QObject* receiver, Make make, Take take) {
    const std::uint64_t generation = ++latest_;
    pool_.start([this, receiver, generation, make = std::move(make),
                 take = std::move(take)]() mutable {
      auto result = make(generation);
      if (!result || !IsNewest(generation)) return;
      using Result = typename decltype(result)::element_type;
      QMetaObject::invokeMethod(
          receiver,
          [this, generation, take, made = std::shared_ptr<Result>(std::move(result))]() mutable {
            if (IsNewest(generation)) take(std::move(made));
          },
          Qt::QueuedConnection);
    });
    return generation;
  }

  // Drops the results of all work asked for so far.
  void Supersede() { latest_ += 1; }
  bool IsNewest(std::uint64_t generation) const { return latest_.load() == generation; }
  std::uint64_t Newest() const { return latest_.load(); }
  const std::atomic<std::uint64_t>& Latest() const { return latest_; }

  // Frees a large record on a thread, so that the interface thread does not wait for it.
  template <class T>
  void Free(std::shared_ptr<T> record) {
    if (!record) return;
    pool_.start([record = std::move(record)]() mutable { record.reset(); });
  }

 private:
  QThreadPool pool_;
  std::atomic<std::uint64_t> latest_{0};
};

}  // namespace Orvane
