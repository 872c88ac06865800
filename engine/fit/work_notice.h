// How a calling thread tells its helper threads that new work is there: it
// posts a new number, and each helper waits for a number other than the one
// it last saw.  The work is posted far more often than a sleeping thread
// takes to wake (the passes of one search come some microseconds apart), so
// a helper first looks again and again for a while and only then sleeps;
// the caller takes the lock to wake it only when some helper sleeps.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tolv {

class WorkNotice {
 public:
  // Posts NUMBER (never 0, never the one posted before); everything the
  // caller wrote before is seen by a helper that sees NUMBER.
  void post(uint64_t number);
  // Ends every wait, now and later, with 0.
  void close();
  // Waits until a number other than SEEN is posted, looking for it for
  // SPIN before sleeping; that number, or 0 once closed.
  uint64_t next_after(uint64_t seen, std::chrono::microseconds spin);

 private:
  std::atomic<uint64_t> posted_{0};
  std::atomic<bool> closed_{false};
  std::atomic<int> sleeping_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
};

}  // namespace tolv
