// How many threads the confidence-limit search runs on.  The environment
// variable TOLV_THREADS limits them (1: the search runs on the calling
// thread alone); without it every core is used.
#pragma once

#include "fit/shared_pass.h"
#include "fit/worker_pool.h"

namespace tolv {

inline constexpr const char* kThreadsVariable = "TOLV_THREADS";

// N > 0 replaces the environment's choice (tests and benchmarks); 0 goes
// back to it.
void set_limit_search_threads(int n);
int limit_search_threads();
// The pool of that many threads, or nullptr for one thread.
WorkerPool* limit_search_pool();
// A pass over the most points the table holds, shared out by points, gains
// little time beyond this many threads (each then forms about 20 000
// points), while the processor time it takes grows with every thread: the
// threads wait for one another at each pass's start and end, and the cores
// slow down as more of them are busy.
inline constexpr int kMostSharedPassThreads = 5;

// Passes shared out by points among that many threads (at most the number
// above), or nullptr for one thread.
SharedPass* limit_search_shared_pass();

}  // namespace tolv
