// Timings of a fit through the engine's C interface, on analyses generated
// from the model with fixed seeds: the first setfit call (the fit from the
// start values) and the second call with confidence limits.  The counter
// trial_passes is the number of passes over the fit range per call.  The
// limit search uses as many threads as TOLV_THREADS says (every core
// without it); run with TOLV_THREADS=1 under taskset for one core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "bench_scenarios.h"
#include "fit/least_squares.h"
#include "fit/limit_search_threads.h"
#include "fit/ordered_sum.h"
#include "fit/trial_pass.h"
#include "state/analysis.h"
#include "tolvcalc.h"

namespace {

using tolv::bench::hand_over;
using tolv::bench::kLarge;
using tolv::bench::kLargeSeparate;
using tolv::bench::kNoise;
using tolv::bench::kSmall;
using tolv::bench::Prepared;
using tolv::bench::Scenario;

// The folder of the output file the fits write; removed again at exit.
struct BenchDir {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tolv-bench-" + std::to_string(::getpid()));
  BenchDir() { std::filesystem::create_directories(path); }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& bench_dir() {
  static const BenchDir dir;
  return dir.path;
}

Prepared prepare(const Scenario& sc) { return tolv::bench::prepare(sc, (bench_dir() / "bench.log").string()); }

int64_t trial_passes() { return tolv::the_analysis().fit.trial_passes; }

void run_setfit(bool first, bool errbars) {
  double prob = 95.0, dvar = 1e-6;
  int32_t idum = 1, f = first ? 1 : 0, e = errbars ? 1 : 0, interrupted = 0;
  setfit(&prob, &dvar, &idum, &f, &e, &interrupted);
  if (interrupted != 0) std::abort();
}

void report(benchmark::State& state, const Prepared& p, int64_t passes) {
  state.counters["fitted"] = p.fitted;
  state.counters["threads"] = tolv::limit_search_threads();
  state.counters["trial_passes"] =
      benchmark::Counter(static_cast<double>(passes), benchmark::Counter::kAvgIterations);
  state.counters["variance_ratio"] = tolv::the_analysis().fit.fit_variance / (kNoise * kNoise);
}

void BM_FirstCall(benchmark::State& state, Scenario sc) {
  Prepared p = prepare(sc);
  int64_t passes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    hand_over(p, p.start);
    const int64_t before = trial_passes();
    state.ResumeTiming();
    run_setfit(true, false);
    state.PauseTiming();
    passes += trial_passes() - before;
    state.ResumeTiming();
  }
  report(state, p, passes);
}

void BM_SecondCallWithLimits(benchmark::State& state, Scenario sc) {
  Prepared p = prepare(sc);
  hand_over(p, p.start);
  run_setfit(true, false);
  std::vector<double> fitted(3 * TOLV_SLOTS);
  std::vector<int32_t> vary(TOLV_SLOTS);
  int32_t samek[4];
  get_params(fitted.data(), vary.data(), samek);
  int64_t passes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    hand_over(p, fitted);
    const int64_t before = trial_passes();
    state.ResumeTiming();
    run_setfit(false, true);
    state.PauseTiming();
    passes += trial_passes() - before;
    state.ResumeTiming();
  }
  report(state, p, passes);
}

// One pass over the fit range of the fitted analysis: the full pass every
// eigen-direction trial makes, the pass along one data set's own baseline,
// and, for comparison, the bare sum of as many squares in point order, as
// the plain chain and as the ordered sum on the grid.
struct FittedScenario {
  explicit FittedScenario(const Scenario& sc) : p(prepare(sc)) {
    hand_over(p, p.start);
    run_setfit(true, false);
    tolv::Analysis& a = tolv::the_analysis();
    const tolv::PointRange range = tolv::fit_range(a);
    tolv::SetModels models;
    tolv::build_set_models(a, a.params.param_values, models);
    tolv::squares_pass(a, models, range.first, range.last, base->squares.data());
    tolv::sum_base_pass(a, range, *base);
  }
  Prepared p;
  // The squares and their running sums, as the limit search keeps them.
  std::unique_ptr<tolv::BasePass> base = std::make_unique<tolv::BasePass>();
};

void BM_FullPass(benchmark::State& state, Scenario sc) {
  FittedScenario f(sc);
  tolv::Analysis& a = tolv::the_analysis();
  tolv::ParamVector v = a.params.param_values;
  v(51) += 1e-3;
  for (auto _ : state) benchmark::DoNotOptimize(tolv::trial_pass(a, v).sum);
}

// The full pass shared out by points among as many threads as the limit
// search uses.
void BM_SharedFullPass(benchmark::State& state, Scenario sc) {
  FittedScenario f(sc);
  tolv::Analysis& a = tolv::the_analysis();
  tolv::ParamVector v = a.params.param_values;
  v(51) += 1e-3;
  tolv::SharedPass* shared = tolv::limit_search_shared_pass();
  if (!shared) {
    state.SkipWithError("one thread: nothing to share");
    return;
  }
  tolv::SetModels models;
  tolv::build_set_models(a, v, models);
  for (auto _ : state) benchmark::DoNotOptimize(shared->run(a, models, tolv::fit_range(a)).sum);
  state.counters["threads"] = shared->threads();
}

void BM_OneSetPass(benchmark::State& state, Scenario sc) {
  FittedScenario f(sc);
  tolv::Analysis& a = tolv::the_analysis();
  tolv::ParamVector v = a.params.param_values;
  v(1) += 1e-3;
  const tolv::SetModel moved = tolv::set_model(a, v, 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(tolv::one_set_pass(a, moved, 1, *f.base, tolv::fit_range(a)).sum);
}

void BM_SumInPointOrder(benchmark::State& state, Scenario sc) {
  FittedScenario f(sc);
  const tolv::PointRange range = tolv::fit_range(tolv::the_analysis());
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = range.first; i <= range.last; ++i) sum += f.base->squares[static_cast<std::size_t>(i)];
    benchmark::DoNotOptimize(sum);
  }
}

// The same sum to the same bit, on the grid of each binade the sum passes.
void BM_OrderedSum(benchmark::State& state, Scenario sc) {
  FittedScenario f(sc);
  const tolv::PointRange range = tolv::fit_range(tolv::the_analysis());
  const double* squares = f.base->squares.data() + range.first;
  const int n = range.last - range.first + 1;
  if (tolv::ordered_sum(0.0, squares, n) != tolv::chained_sum(0.0, squares, n)) {
    state.SkipWithError("the ordered sum differs from the chain");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(tolv::ordered_sum(0.0, squares, n));
}

}  // namespace

BENCHMARK_CAPTURE(BM_FirstCall, a_9x300, kSmall)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SecondCallWithLimits, a_9x300, kSmall)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstCall, b_50x2000, kLarge)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_SecondCallWithLimits, b_50x2000, kLarge)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_FirstCall, c_50x2000_separate_k2, kLargeSeparate)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_SecondCallWithLimits, c_50x2000_separate_k2, kLargeSeparate)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_FullPass, b_50x2000, kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SharedFullPass, b_50x2000, kLarge)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_OneSetPass, b_50x2000, kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SumInPointOrder, b_50x2000, kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OrderedSum, b_50x2000, kLarge)->Unit(benchmark::kMicrosecond);
