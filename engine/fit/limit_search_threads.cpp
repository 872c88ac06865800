#include "fit/limit_search_threads.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>

namespace tolv {

namespace {

int g_chosen_threads = 0;
// Far more than any machine this runs on; a larger setting is taken as this.
constexpr int kMaxThreads = 256;

int threads_from_environment() {
  if (const char* text = std::getenv(kThreadsVariable)) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && n > 0) return n > kMaxThreads ? kMaxThreads : static_cast<int>(n);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores > kMaxThreads ? kMaxThreads : cores);
}

// The pool of N threads in STORAGE, made or remade as N changes; none for
// fewer than two.
template <typename Pool>
Pool* pool_of(std::unique_ptr<Pool>& storage, int n) {
  if (n <= 1) {
    storage.reset();
    return nullptr;
  }
  if (!storage || storage->threads() != n) storage = std::make_unique<Pool>(n);
  return storage.get();
}

}  // namespace

void set_limit_search_threads(int n) { g_chosen_threads = n > 0 ? (n > kMaxThreads ? kMaxThreads : n) : 0; }

int limit_search_threads() { return g_chosen_threads > 0 ? g_chosen_threads : threads_from_environment(); }

WorkerPool* limit_search_pool() {
  static std::unique_ptr<WorkerPool> pool;
  return pool_of(pool, limit_search_threads());
}

SharedPass* limit_search_shared_pass() {
  static std::unique_ptr<SharedPass> shared;
  return pool_of(shared, std::min(limit_search_threads(), kMostSharedPassThreads));
}

}  // namespace tolv
