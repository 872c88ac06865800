#include "fit/worker_pool.h"

#include <algorithm>
#include <chrono>

#include "fit/spin_wait.h"

namespace tolv {

namespace {

// How long a thread looks for what it waits for before it sleeps: longer
// than the gaps between the passes of one search, short enough that an
// idle pool costs nothing worth measuring.
constexpr std::chrono::microseconds kWorkerSpin{200};
constexpr std::chrono::microseconds kCallerSpin{50};

}  // namespace

WorkerPool::WorkerPool(int threads) {
  const int workers = std::max(0, threads - 1);
  workers_.reserve(static_cast<std::size_t>(workers));
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  notice_.close();
  for (std::thread& t : workers_) t.join();
}

bool WorkerPool::run_next() {
  if (stop_.load(std::memory_order_acquire)) return false;
  const int i = next_.fetch_add(1, std::memory_order_relaxed);
  if (i >= count_) return false;
  (*job_)(i);
  done_[static_cast<std::size_t>(i)].store(1);
  wake_caller();
  return true;
}

void WorkerPool::wake_caller() {
  if (!caller_sleeping_.load()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  caller_wake_.notify_one();
}

template <typename Ready>
void WorkerPool::block_caller_until(const Ready& ready) {
  std::unique_lock<std::mutex> lock(mutex_);
  caller_sleeping_.store(true);
  caller_wake_.wait(lock, ready);
  caller_sleeping_.store(false);
}

void WorkerPool::work() {
  uint64_t seen = 0;
  while ((seen = notice_.next_after(seen, kWorkerSpin)) != 0) {
    inside_.fetch_add(1);
    // A worker that comes after the batch has closed has nothing to do; the
    // caller never waits for workers that are slow to come.
    if (open_.load()) {
      while (run_next()) {
      }
    }
    if (inside_.fetch_sub(1) == 1) wake_caller();
  }
}

void WorkerPool::wait_until_done(int k) {
  std::atomic<uint32_t>& done = done_[static_cast<std::size_t>(k)];
  auto ready = [&] { return done.load() != 0; };
  if (!spin_until(ready, kCallerSpin)) block_caller_until(ready);
}

void WorkerPool::wait_until_workers_left() {
  auto left = [&] { return inside_.load() == 0; };
  if (!spin_until(left, kCallerSpin)) block_caller_until(left);
}

void WorkerPool::run_in_order(int count, const std::function<void(int)>& job,
                              const std::function<bool(int)>& accept) {
  if (count <= 0) return;
  if (count > capacity_) {
    done_ = std::make_unique<std::atomic<uint32_t>[]>(static_cast<std::size_t>(count));
    capacity_ = count;
  }
  for (int i = 0; i < count; ++i) done_[static_cast<std::size_t>(i)].store(0, std::memory_order_relaxed);
  job_ = &job;
  count_ = count;
  next_.store(0, std::memory_order_relaxed);
  stop_.store(false, std::memory_order_relaxed);
  open_.store(true);
  notice_.post(++generation_);

  for (int k = 0; k < count; ++k) {
    // Job K itself is run here when no worker has taken it yet.  While a
    // worker runs it, this thread takes on a later job rather than wait:
    // taking K waits for that job too, but every thread keeps working.
    int unclaimed = k;
    if (next_.compare_exchange_strong(unclaimed, k + 1, std::memory_order_relaxed)) {
      job(k);
    } else {
      while (done_[static_cast<std::size_t>(k)].load(std::memory_order_acquire) == 0 && run_next()) {
      }
      wait_until_done(k);
    }
    if (!accept(k)) break;
  }
  stop_.store(true, std::memory_order_release);
  // The jobs refer to the caller's data: no worker may still be in one.
  open_.store(false);
  wait_until_workers_left();
}

}  // namespace tolv
