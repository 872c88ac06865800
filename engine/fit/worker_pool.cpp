#include "fit/worker_pool.h"

#include <algorithm>

namespace tolv {

WorkerPool::WorkerPool(int threads) {
  const int workers = std::max(0, threads - 1);
  workers_.reserve(static_cast<std::size_t>(workers));
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

bool WorkerPool::run_next() {
  if (stop_.load(std::memory_order_acquire)) return false;
  const int i = next_.fetch_add(1, std::memory_order_relaxed);
  if (i >= count_) return false;
  (*job_)(i);
  done_[static_cast<std::size_t>(i)].store(1, std::memory_order_release);
  done_[static_cast<std::size_t>(i)].notify_all();
  return true;
}

void WorkerPool::work() {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
    if (quit_) return;
    seen = generation_;
    // A worker that wakes after the batch has closed has nothing to do; the
    // caller never waits for workers that are slow to wake.
    if (!open_) continue;
    ++inside_;
    lock.unlock();
    while (run_next()) {
    }
    lock.lock();
    if (--inside_ == 0) left_.notify_all();
  }
}

void WorkerPool::run_in_order(int count, const std::function<void(int)>& job,
                              const std::function<bool(int)>& accept) {
  if (count <= 0) return;
  if (count > capacity_) {
    done_ = std::make_unique<std::atomic<uint32_t>[]>(static_cast<std::size_t>(count));
    capacity_ = count;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int i = 0; i < count; ++i) done_[static_cast<std::size_t>(i)].store(0, std::memory_order_relaxed);
    job_ = &job;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    stop_.store(false, std::memory_order_relaxed);
    open_ = true;
    ++generation_;
  }
  wake_.notify_all();

  for (int k = 0; k < count; ++k) {
    // Job K itself is run here when no worker has taken it yet; a later job
    // is not, as it would hold up taking K.
    int unclaimed = k;
    if (next_.compare_exchange_strong(unclaimed, k + 1, std::memory_order_relaxed)) {
      job(k);
    } else {
      std::atomic<uint32_t>& done = done_[static_cast<std::size_t>(k)];
      while (done.load(std::memory_order_acquire) == 0) done.wait(0, std::memory_order_acquire);
    }
    if (!accept(k)) break;
  }
  stop_.store(true, std::memory_order_release);
  // The jobs refer to the caller's data: no worker may still be in one.
  std::unique_lock<std::mutex> lock(mutex_);
  open_ = false;
  left_.wait(lock, [&] { return inside_ == 0; });
}

}  // namespace tolv
