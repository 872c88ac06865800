#include "fit/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace tolv {
namespace {

// Jobs of very different lengths (from nothing to longer than the threads
// look before they sleep) on more threads than cores, batch after batch:
// each batch must end, run every job once and hand them over in order.  A
// wake-up that is missed hangs this test.
TEST(WorkerPool, EveryBatchEndsWithEachJobTakenOnceInOrder) {
  const int threads = 2 * static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  WorkerPool pool(threads);
  for (int batch = 0; batch < 400; ++batch) {
    const int count = 1 + batch % 37;
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
    std::vector<int> taken;
    pool.run_in_order(
        count,
        [&](int i) {
          if ((i + batch) % 11 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
          runs[static_cast<std::size_t>(i)].fetch_add(1);
        },
        [&](int i) {
          EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << "batch " << batch << " job " << i;
          taken.push_back(i);
          return true;
        });
    ASSERT_EQ(static_cast<int>(taken.size()), count) << batch;
    for (int i = 0; i < count; ++i) ASSERT_EQ(taken[static_cast<std::size_t>(i)], i) << batch;
  }
}

// An accept that says stop ends the batch there: no later job is taken, and
// none is still running when the call returns.
TEST(WorkerPool, StopTakesNoLaterJobAndLeavesNoneRunning) {
  WorkerPool pool(4);
  for (int stop_at = 0; stop_at < 20; ++stop_at) {
    std::atomic<int> running{0};
    int last_taken = -1;
    pool.run_in_order(
        20,
        [&](int) {
          running.fetch_add(1);
          std::this_thread::sleep_for(std::chrono::microseconds(100));
          running.fetch_sub(1);
        },
        [&](int i) {
          last_taken = i;
          return i < stop_at;
        });
    EXPECT_EQ(last_taken, stop_at);
    EXPECT_EQ(running.load(), 0);
  }
}

}  // namespace
}  // namespace tolv
