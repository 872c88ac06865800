// A small pool of worker threads for passes over the points that do not
// depend on one another.  The caller hands out numbered jobs and takes their
// results back one by one in their numbered order, on its own thread, so
// everything that must happen in order (messages, files, the Escape poll)
// stays with the caller.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  uint64_t generation_ = 0;  // guarded by mutex_
  bool quit_ = false;        // guarded by mutex_

  // The batch in progress.
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  std::atomic<bool> stop_{false};
  bool open_ = false;  // guarded by mutex_: workers may still join the batch
  int inside_ = 0;     // guarded by mutex_: workers that joined and have not left
  std::condition_variable left_;
  std::unique_ptr<std::atomic<uint32_t>[]> done_;
  int capacity_ = 0;
};

}  // namespace tolv
