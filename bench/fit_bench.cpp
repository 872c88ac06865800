// Timings of a fit through the engine's C interface, on analyses generated
// from the model with fixed seeds: the first setfit call (the fit from the
// start values) and the second call with confidence limits.  The counter
// trial_passes is the number of passes over the fit range per call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "state/analysis.h"
#include "tolvcalc.h"

namespace {

struct Scenario {
  int sets;
  int points_per_set;
  bool separate_k2;
};

constexpr double kNoise = 0.01;

// A monomer-dimer system scanned at speeds from 20k to 30k rpm.
struct Truth {
  double baseline(int j) const { return 0.005 * ((j % 5) - 2); }
  double ln_a(int j) const { return -0.6 - 0.02 * (j % 7); }
  double speed_factor(int j) const { return 1.0 + 1.25 * (j % 10) / 9.0; }
  double ln_k2(int j, bool separate) const { return separate ? -1.0 + 0.01 * (j % 4) : -1.0; }
  double sigma = 0.8;
  double n2 = 2.0;
};

struct Prepared {
  std::vector<double> start;   // three planes of 400 slots
  std::vector<int32_t> vary;
  int32_t samek[4] = {1, 1, 1, 1};
  int fitted = 0;
};

std::string name_field(const std::string& s) {
  std::string f = s;
  f.resize(TOLV_NAME_LEN, ' ');
  return f;
}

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

// Builds the scenario's analysis in the engine: points, factors, reference
// positions, and the start values with baselines, amplitudes, sigma and
// Ln K2 (common or per scan) marked for fitting.
Prepared prepare(const Scenario& sc) {
  init_iount();
  std::string out = name_field((bench_dir() / "bench.log").string());
  init_namwr(out.data());

  const Truth truth;
  std::mt19937 rng(4711u + static_cast<unsigned>(sc.sets));
  std::normal_distribution<double> noise(0.0, kNoise);
  std::vector<DataPoint> pts(TOLV_MAX_POINTS, DataPoint{0, 0, 0, 0});
  std::vector<int32_t> ids(TOLV_MAX_POINTS, 0);
  int32_t n = 0;
  for (int j = 0; j < sc.sets; ++j) {
    const double x0 = 6.9 * 6.9 * 0.5;
    for (int i = 0; i < sc.points_per_set; ++i) {
      const double r = 6.9 + 0.3 * i / (sc.points_per_set - 1);
      const double xi = r * r * 0.5;
      const double g1 = truth.ln_a(j) + truth.sigma * truth.speed_factor(j) * (xi - x0);
      const double y = truth.baseline(j) + std::exp(g1) +
                       std::exp(truth.n2 * g1 + truth.ln_k2(j, sc.separate_k2)) + noise(rng);
      pts[static_cast<std::size_t>(n)] = DataPoint{y, 1.0, 0.0, xi};
      ids[static_cast<std::size_t>(n)] = j + 1;
      ++n;
    }
  }
  int32_t nds = sc.sets;
  std::vector<int32_t> orig(static_cast<std::size_t>(sc.sets));
  for (int j = 0; j < sc.sets; ++j) orig[static_cast<std::size_t>(j)] = j + 1;
  int32_t flags[4] = {sc.separate_k2 ? 0 : 1, 1, 1, 1};
  select_k(flags);
  setup_data(pts.data(), ids.data(), &n, &nds, orig.data());
  std::vector<double> sf(TOLV_SET_TABLE, 1.0), cf(TOLV_SET_TABLE, 1.0);
  for (int j = 0; j < sc.sets; ++j) sf[static_cast<std::size_t>(j)] = truth.speed_factor(j);
  put_scfactors(sf.data(), cf.data());
  check_init();

  Prepared p;
  p.start.assign(3 * TOLV_SLOTS, 0.0);
  p.vary.assign(TOLV_SLOTS, 0);
  get_params(p.start.data(), p.vary.data(), p.samek);
  p.samek[0] = flags[0];
  auto fit = [&](int slot, double value) {
    p.start[static_cast<std::size_t>(slot - 1)] = value;
    p.vary[static_cast<std::size_t>(slot - 1)] = 1;
    ++p.fitted;
  };
  for (int j = 0; j < sc.sets; ++j) {
    fit(1 + j, 0.0);
    fit(51 + j, truth.ln_a(j) + 0.1);
    if (sc.separate_k2 || j == 0) fit(101 + j, truth.ln_k2(j, sc.separate_k2) - 0.2);
  }
  fit(301, truth.sigma * 1.05);
  return p;
}

void hand_over(Prepared& p, std::vector<double>& values) {
  set_params(values.data(), p.vary.data(), p.samek);
}

int64_t trial_passes() { return tolv::the_analysis().fit.trial_passes; }

void run_setfit(bool first, bool errbars) {
  double prob = 95.0, dvar = 1e-6;
  int32_t idum = 1, f = first ? 1 : 0, e = errbars ? 1 : 0, interrupted = 0;
  setfit(&prob, &dvar, &idum, &f, &e, &interrupted);
  if (interrupted != 0) std::abort();
}

void report(benchmark::State& state, const Prepared& p, int64_t passes) {
  state.counters["fitted"] = p.fitted;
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

const Scenario kSmall{9, 300, false};        // 20 fitted
const Scenario kLarge{50, 2000, false};      // 102 fitted
const Scenario kLargeSeparate{50, 2000, true};  // 151 fitted

}  // namespace

BENCHMARK_CAPTURE(BM_FirstCall, a_9x300, kSmall)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SecondCallWithLimits, a_9x300, kSmall)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstCall, b_50x2000, kLarge)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_SecondCallWithLimits, b_50x2000, kLarge)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstCall, c_50x2000_separate_k2, kLargeSeparate)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_SecondCallWithLimits, c_50x2000_separate_k2, kLargeSeparate)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
