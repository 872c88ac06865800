// A pass over the fit range shared out by points among a few threads, for
// the chains of passes in which each pass depends on the one before (the
// search along the eigen-directions): the squares are formed in chunks on
// every thread and added in point order on the calling thread.  The thread
// that forms a chunk also reduces its squares to whole steps of the grid that
// the sum before the chunk lay on in the pass before, so that the calling
// thread mostly only adds one number per chunk (see ordered_sum.h); where the
// sum has moved to another binade it adds the chunk's squares itself.
//
// Each thread forms the chunks of its own stretch of points first, the same
// stretch in every pass, so that its core still holds their data; a thread
// that has finished its stretch takes the free chunks from the end of the
// pass, where the others' stretches end.
//
// The machine is shared, and a thread may lose its core for milliseconds in
// the middle of a chunk, while a pass lasts tens of microseconds.  The
// calling thread never waits long for such a chunk: it forms the chunk
// itself, and the copy finished first counts (both have the same bits).  A
// thread that comes back late finds its pass over and drops what it made;
// what it still reads is not reused until it has left.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "fit/ordered_sum.h"
#include "fit/trial_pass.h"
#include "fit/work_notice.h"
#include "model/model_exponents.h"
#include "state/analysis.h"

namespace tolv {

class SharedPass {
 public:
  // THREADS counts the calling thread: THREADS - 1 helpers are started.
  explicit SharedPass(int threads);
  ~SharedPass();
  SharedPass(const SharedPass&) = delete;
  SharedPass& operator=(const SharedPass&) = delete;

  int threads() const { return static_cast<int>(helpers_.size()) + 1; }

  // The pass over RANGE with MODELS; equals squares_pass to the bit.  Not
  // reentrant.
  PassOutcome run(const Analysis& a, const SetModels& models, PointRange range);

 private:
  static constexpr int kMaxChunks = 256;

  // A chunk's claim and owner, on a cache line of its own: the threads that
  // claim and finish neighbouring chunks do not take the line from one
  // another, nor from the calling thread that waits for one of them.  Both
  // hold the number of the pass they were last set in, so that a new pass
  // need not clear them.
  struct alignas(64) ChunkState {
    std::atomic<uint64_t> claimed_in{0};
    // The pass number times kOwnerCodes plus t + 1: thread t's copy counts.
    std::atomic<uint64_t> finished{0};
  };
  static constexpr uint64_t kOwnerCodes = uint64_t{1} << 24;

  // One pass's description and the claims on its chunks.  A slot is reused
  // only once no thread is inside it.
  struct Slot {
    std::atomic<uint64_t> pass{0};  // the pass it holds; 0: none
    std::atomic<int> inside{0};
    const Analysis* a = nullptr;
    SetModels models;
    PointRange range{1, 0};
    int chunks = 0;
    int size = 0;
    uint64_t number = 0;  // the pass it holds, kept while threads are inside
    int threads = 1;
    std::atomic<bool> stop{false};
    std::array<ChunkState, kMaxChunks> chunk{};
    // The binade the sum before each chunk is expected in.
    std::array<int, kMaxChunks> expected_binade{};
    int first_of(int c) const { return range.first + c * size; }
    // Thread T's own stretch of chunks; the calling thread's (0) is the
    // first.
    int home_begin(int t) const { return chunks * t / threads; }
    int home_end(int t) const { return home_begin(t + 1); }
    // Claims chunk C for the calling thread to form: whether it was free.
    bool claim(int c) {
      std::atomic<uint64_t>& claimed_in = chunk[static_cast<std::size_t>(c)].claimed_in;
      uint64_t before = claimed_in.load(std::memory_order_relaxed);
      return before != number && claimed_in.compare_exchange_strong(before, number);
    }
    // The thread (plus 1) whose copy of chunk C counts; 0: none finished.
    int owner(int c) const {
      const uint64_t code = chunk[static_cast<std::size_t>(c)].finished.load();
      return code / kOwnerCodes == number ? static_cast<int>(code % kOwnerCodes) : 0;
    }
    // Makes thread T's copy of chunk C count unless another's does.
    void offer(int c, int t) {
      std::atomic<uint64_t>& finished = chunk[static_cast<std::size_t>(c)].finished;
      uint64_t before = finished.load();
      while (before / kOwnerCodes != number &&
             !finished.compare_exchange_weak(before, number * kOwnerCodes + static_cast<uint64_t>(t) + 1)) {
      }
    }
    // Claims the last free chunk from LOWEST on, from the end, where the
    // threads that work forwards through their own stretches come last;
    // -1 when none is free.
    int unclaimed_from_end(int lowest) {
      for (int c = chunks - 1; c >= lowest; --c) {
        if (claim(c)) return c;
      }
      return -1;
    }
    int last_of(int c) const { return std::min(range.last, first_of(c) + size - 1); }
  };

  // Each thread's squares (by point record) and chunk outcomes.
  struct Own {
    std::unique_ptr<double[]> squares;
    std::array<PassOutcome, kMaxChunks> parts;
    std::array<GridSteps, kMaxChunks> steps;
  };

  void help(int t);
  // Forms chunk C on thread T and offers it.
  void form(Slot& s, int c, int t);
  // A slot no thread is inside, its pass cleared.
  Slot& free_slot();
  // Waits for chunk C to be finished by its owner, forming later unclaimed
  // chunks meanwhile, and forms it here when that takes too long; its owner.
  int await(Slot& s, int c);
  // Adds chunk C's squares, as thread OWNER formed them, to SUM in order.
  void add_chunk(const Slot& s, int c, int owner, double& sum);

  std::vector<std::thread> helpers_;
  std::vector<Own> own_;
  std::vector<std::unique_ptr<Slot>> slots_;
  int last_slot_ = 0;
  // The binade the sum before each chunk lay in in the last pass.
  std::array<int, kMaxChunks> binade_before_{};
  int last_chunks_ = 0;
  uint64_t passes_ = 0;

  // Each pass is posted as its number times the slot count plus its slot.
  WorkNotice notice_;
};

}  // namespace tolv
