// Waiting for another thread of the limit search by looking again and
// again: the waits between the passes of one search are a few microseconds,
// far less than a sleeping thread takes to wake.
#pragma once

#include <chrono>

namespace tolv {

inline void spin_pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Spins until READY() holds or LIMIT has passed; whether it holds.
template <typename Ready>
bool spin_until(const Ready& ready, std::chrono::microseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (true) {
    for (int i = 0; i < 64; ++i) {
      if (ready()) return true;
      spin_pause();
    }
    if (std::chrono::steady_clock::now() >= end) return ready();
  }
}

}  // namespace tolv
