#include "fit/shared_pass.h"

#include <algorithm>
#include <chrono>

#include "fit/spin_wait.h"

namespace tolv {

namespace {

// Chunks of about a thousand points: several for every thread, so that all
// threads end a pass at nearly the same time, and still long enough (some
// microseconds) that handing them out costs little.
constexpr int kChunkPoints = 1024;
// How long a helper looks for the next pass before it sleeps: longer than
// the gaps between the passes of one search.
constexpr std::chrono::microseconds kHelperSpin{200};
// A chunk takes some microseconds; one that is not finished this long after
// the calling thread needs it is held by a thread that lost its core.
constexpr std::chrono::microseconds kPatience{40};

}  // namespace

SharedPass::SharedPass(int threads) {
  const int n = std::max(1, threads);
  binade_before_.fill(grid_exponent(0.0));
  own_.resize(static_cast<std::size_t>(n));
  for (Own& o : own_) o.squares = std::make_unique<double[]>(kMaxPoints + 1);
  // Each late helper keeps at most one slot from reuse: one slot more than
  // there are threads always leaves one free.
  for (int i = 0; i <= n; ++i) slots_.push_back(std::make_unique<Slot>());
  helpers_.reserve(static_cast<std::size_t>(n - 1));
  for (int t = 1; t < n; ++t) helpers_.emplace_back([this, t] { help(t); });
}

SharedPass::~SharedPass() {
  notice_.close();
  for (std::thread& h : helpers_) h.join();
}

void SharedPass::form(Slot& s, int c, int t) {
  Own& o = own_[static_cast<std::size_t>(t)];
  const std::size_t k = static_cast<std::size_t>(c);
  const int first = s.first_of(c);
  const int last = s.last_of(c);
  o.parts[k] = unsummed_squares_pass(*s.a, s.models, first, last, o.squares.get());
  if (!o.parts[k].failed) o.steps[k] = grid_steps(o.squares.get() + first, last - first + 1, s.expected_binade[k]);
  s.offer(c, t);
}

void SharedPass::help(int t) {
  const uint64_t count = slots_.size();
  uint64_t seen = 0;
  while ((seen = notice_.next_after(seen, kHelperSpin)) != 0) {
    Slot& s = *slots_[seen % count];
    // Counted in before the pass is checked: a slot is refilled only after
    // its pass is cleared and nobody is inside.
    s.inside.fetch_add(1);
    if (s.pass.load() == seen / count) {
      const int end = s.home_end(t);
      for (int c = s.home_begin(t); c < end && !s.stop.load(std::memory_order_relaxed); ++c) {
        if (s.claim(c)) form(s, c, t);
      }
      for (int c; !s.stop.load(std::memory_order_relaxed) && (c = s.unclaimed_from_end(0)) >= 0;) form(s, c, t);
    }
    s.inside.fetch_sub(1);
  }
}

SharedPass::Slot& SharedPass::free_slot() {
  const int count = static_cast<int>(slots_.size());
  for (int i = 1;; ++i) {
    const int k = (last_slot_ + i) % count;
    Slot& s = *slots_[static_cast<std::size_t>(k)];
    s.pass.store(0);
    if (s.inside.load() == 0) {
      last_slot_ = k;
      return s;
    }
    if (i % count == 0) std::this_thread::yield();
  }
}

int SharedPass::await(Slot& s, int c) {
  auto finished = [&] { return s.owner(c) != 0; };
  // A later chunk nobody has claimed is formed here while waiting.
  for (int j; !finished() && (j = s.unclaimed_from_end(c + 1)) >= 0;) form(s, j, 0);
  if (!spin_until(finished, kPatience)) form(s, c, 0);
  return s.owner(c);
}

void SharedPass::add_chunk(const Slot& s, int c, int owner, double& sum) {
  const std::size_t k = static_cast<std::size_t>(c);
  binade_before_[k] = grid_exponent(sum);
  const Own& o = own_[static_cast<std::size_t>(owner - 1)];
  // Not the chunk's own sum: one sum over all points in their order.
  if (!add_grid_steps(sum, o.steps[k])) {
    const int first = s.first_of(c);
    sum = ordered_sum(sum, o.squares.get() + first, s.last_of(c) - first + 1);
  }
}

PassOutcome SharedPass::run(const Analysis& a, const SetModels& models, PointRange range) {
  const int points = range.last - range.first + 1;
  if (points <= kChunkPoints || helpers_.empty())
    return squares_pass(a, models, range.first, range.last, own_[0].squares.get());
  Slot& s = free_slot();
  s.a = &a;
  s.models = models;
  s.range = range;
  s.chunks = std::min(kMaxChunks, (points + kChunkPoints - 1) / kChunkPoints);
  s.size = (points + s.chunks - 1) / s.chunks;
  s.threads = threads();
  s.stop.store(false);
  // A pass that splits into other chunks than the last has nothing to go by.
  if (s.chunks != last_chunks_) binade_before_.fill(grid_exponent(0.0));
  last_chunks_ = s.chunks;
  s.expected_binade = binade_before_;
  const uint64_t pass = ++passes_;
  s.number = pass;
  s.pass.store(pass);
  notice_.post(pass * slots_.size() + static_cast<uint64_t>(last_slot_));

  double sum = 0.0;
  for (int c = 0; c < s.chunks; ++c) {
    int owner = s.owner(c);
    if (owner == 0) {
      if (s.claim(c)) {
        form(s, c, 0);
        owner = s.owner(c);
      } else {
        owner = await(s, c);
      }
    }
    const Own& o = own_[static_cast<std::size_t>(owner - 1)];
    const PassOutcome& part = o.parts[static_cast<std::size_t>(c)];
    if (part.failed) {
      s.stop.store(true);
      return part;
    }
    add_chunk(s, c, owner, sum);
  }
  s.stop.store(true);
  PassOutcome o;
  o.sum = sum;
  o.last_point = range.last;
  return o;
}

}  // namespace tolv
