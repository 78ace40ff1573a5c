#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "analysis/Pool.h"

namespace Orvane {
namespace {

// Every item once, whatever the number of threads and items; no worker slot used by two calls
// at the same moment.
TEST(Pool, EachItemOnceAndWorkersApart) {
  const struct {
    size_t threads;
    size_t items;
  } cases[] = {{0, 0}, {0, 5}, {3, 0}, {3, 1}, {3, 2}, {3, 1000}, {8, 20000}};
  for (const auto& c : cases) {
    Pool pool(c.threads);
    ASSERT_EQ(pool.Workers(), c.threads + 1);
    std::vector<std::atomic<int>> runs(c.items);
    std::vector<std::atomic<int>> busy(pool.Workers());
    std::atomic<bool> shared{false};
    std::atomic<bool> outOfRange{false};
    pool.ForEach(c.items, [&](size_t item, size_t worker) {
      if (worker >= busy.size()) {
        outOfRange = true;
        return;
      }
      if (busy[worker]++ != 0) shared = true;
      ++runs[item];
      --busy[worker];
    });
    EXPECT_FALSE(outOfRange) << c.threads << " threads, " << c.items << " items";
    EXPECT_FALSE(shared) << c.threads << " threads, " << c.items << " items";
    for (size_t i = 0; i < c.items; ++i) ASSERT_EQ(runs[i], 1) << i;
  }
}

// Without threads the items run in order on the caller's thread.
TEST(Pool, WithoutThreadsInOrder) {
  Pool pool(0);
  std::vector<size_t> seen;
  const std::thread::id caller = std::this_thread::get_id();
  bool elsewhere = false;
  pool.ForEach(6, [&](size_t item, size_t worker) {
    seen.push_back(item * 10 + worker);
    elsewhere = elsewhere || std::this_thread::get_id() != caller;
  });
  EXPECT_EQ(seen, (std::vector<size_t>{0, 10, 20, 30, 40, 50}));
  EXPECT_FALSE(elsewhere);
}

// Two threads asking at once (the window's analysis beside another) both finish, each with all
// of its items, and a task may ask the pool again.
TEST(Pool, RequestsAtOnceAndWithinEachOther) {
  Pool pool(3);
  std::atomic<size_t> total{0};
  auto request = [&] {
    for (int round = 0; round < 50; ++round) {
      pool.ForEach(40, [&](size_t, size_t) { pool.ForEach(5, [&](size_t, size_t) { ++total; }); });
    }
  };
  std::thread other(request);
  request();
  other.join();
  EXPECT_EQ(total, 2u * 50 * 40 * 5);
}

}  // namespace
}  // namespace Orvane
