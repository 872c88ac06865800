// A small pool of worker threads for passes over the points that do not
// depend on one another.  The caller hands out numbered jobs and takes their
// results back one by one in their numbered order, on its own thread, so
// everything that must happen in order (messages, files, the Escape poll)
// stays with the caller.
//
// The limit search hands the pool one short batch after another (a pass
// shared out by points lasts tens of microseconds), so a worker that runs
// out of work keeps looking for the next batch for a short while before it
// sleeps: waking a sleeping thread costs about as much as a share of a pass.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "fit/work_notice.h"

namespace tolv {

class WorkerPool {
 public:
  // THREADS counts the calling thread: THREADS - 1 workers are started.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  // Runs JOB(i) for i = 0..COUNT-1 and hands each finished i, in increasing
  // order, to ACCEPT(i) on the calling thread; ACCEPT returning false stops
  // the batch: jobs not yet started are skipped.  The calling thread runs
  // the next job in order itself when no worker has started it.  Returns
  // when no job runs any more.  Not reentrant.
  void run_in_order(int count, const std::function<void(int)>& job,
                    const std::function<bool(int)>& accept);

 private:
  void work();
  // Claims and runs the next job of the batch; false when none is left.
  bool run_next();
  void wait_until_done(int k);
  void wait_until_workers_left();
  // Blocks the calling thread until READY() holds, once spinning has not
  // seen it; a worker that may have made it hold calls wake_caller.  (Not
  // std::atomic::wait: this library's version can miss a notification
  // and sleep for good.)
  template <typename Ready>
  void block_caller_until(const Ready& ready);
  void wake_caller();

  std::vector<std::thread> workers_;
  // Each batch is posted by its number.
  WorkNotice notice_;
  uint64_t generation_ = 0;
  // The calling thread sleeps here, when it has to.
  std::mutex mutex_;
  std::condition_variable caller_wake_;
  std::atomic<bool> caller_sleeping_{false};

  // The batch in progress, written before it is opened.
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  std::atomic<bool> stop_{false};
  // Whether workers may still join the batch, and how many are in it; a
  // worker counts itself in before it looks whether the batch is open, so
  // the caller, which closes the batch before it waits for the count to
  // fall to 0, never leaves while a worker can still touch the batch.
  std::atomic<bool> open_{false};
  std::atomic<int> inside_{0};
  std::unique_ptr<std::atomic<uint32_t>[]> done_;
  int capacity_ = 0;
};

}  // namespace tolv
