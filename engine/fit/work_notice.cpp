#include "fit/work_notice.h"

#include "fit/spin_wait.h"

namespace tolv {

void WorkNotice::post(uint64_t number) {
  posted_.store(number);
  // A helper counts itself asleep under the lock before it looks a last
  // time: either it sees NUMBER, or it is counted here and waits for the
  // lock's holder to notify it.
  if (sleeping_.load() > 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    wake_.notify_all();
  }
}

void WorkNotice::close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_.store(true);
  }
  wake_.notify_all();
}

uint64_t WorkNotice::next_after(uint64_t seen, std::chrono::microseconds spin) {
  auto posted = [&] { return closed_.load() || posted_.load() != seen; };
  if (!spin_until(posted, spin)) {
    std::unique_lock<std::mutex> lock(mutex_);
    sleeping_.fetch_add(1);
    wake_.wait(lock, posted);
    sleeping_.fetch_sub(1);
  }
  return closed_.load() ? 0 : posted_.load();
}

}  // namespace tolv
