// The first fit of case (b) in a process of its own, as a user's first fit
// runs: the time of each setfit call, its CPU time and the page faults it
// took.  The first call is run as often as asked (default 3), each time from
// the start values, so the first and the later calls of one process can be
// told apart.  With --dump FILE the analysis (points, speed factors, start
// values) is written for bench/scipy_lm.py, which fits the same one.  With
// --limits the second call follows, from the fitted values, with the
// confidence limits, as the program makes it after a first fit.
//
//   TOLV_THREADS=1 taskset -c 2 build-rel/bin/tolv_first_call [calls] [--dump FILE] [--limits]
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_scenarios.h"
#include "state/analysis.h"
#include "tolvcalc.h"

namespace {

struct Usage {
  double cpu_ms;
  long minor_faults;
};

Usage usage_now() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const double cpu = (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
  return {cpu, u.ru_minflt};
}

// The analysis as plain text: one line per set (number, speed factor, start
// baseline and Ln A), one for the common start values (Ln K2, sigma), one per
// point (set, XI, Y, weight).
bool dump(const tolv::bench::Prepared& p, const char* path) {
  const tolv::Analysis& a = tolv::the_analysis();
  std::FILE* f = std::fopen(path, "w");
  if (!f) return false;
  const int sets = tolv::bench::kLarge.sets;
  for (int j = 1; j <= sets; ++j)
    std::fprintf(f, "S %d %.17g %.17g %.17g\n", j, a.sets.speed_factors(j), p.start[static_cast<std::size_t>(j - 1)],
                 p.start[static_cast<std::size_t>(50 + j - 1)]);
  std::fprintf(f, "G %.17g %.17g\n", p.start[100], p.start[300]);
  for (int i = a.points.fit_first_point; i <= a.points.fit_last_point; ++i) {
    const DataPoint& pt = a.points.point_data(i);
    std::fprintf(f, "P %d %.17g %.17g %.17g\n", a.points.point_set(i), pt.Xi, pt.Conc, pt.Weight);
  }
  return std::fclose(f) == 0;
}

// One setfit call, its time, CPU time and page faults printed under NAME.
void timed_setfit(const std::string& name, int32_t first, int32_t errbars) {
  double prob = 95.0, dvar = 1e-6;
  int32_t idum = 1, interrupted = 0;
  const Usage before = usage_now();
  const auto t0 = std::chrono::steady_clock::now();
  setfit(&prob, &dvar, &idum, &first, &errbars, &interrupted);
  const auto t1 = std::chrono::steady_clock::now();
  const Usage after = usage_now();
  std::printf("%s: %.2f ms, cpu %.2f ms, minor faults %ld\n", name.c_str(),
              std::chrono::duration<double, std::milli>(t1 - t0).count(), after.cpu_ms - before.cpu_ms,
              after.minor_faults - before.minor_faults);
}

}  // namespace

int main(int argc, char** argv) {
  int calls = 3;
  const char* dump_path = nullptr;
  bool limits = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--dump" && i + 1 < argc)
      dump_path = argv[++i];
    else if (arg == "--limits")
      limits = true;
    else
      calls = std::atoi(argv[i]);
  }
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tolv-first-call-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  tolv::bench::Prepared p = tolv::bench::prepare(tolv::bench::kLarge, (dir / "fit.log").string());
  if (dump_path && !dump(p, dump_path)) {
    std::fprintf(stderr, "could not write %s\n", dump_path);
    return 1;
  }
  for (int i = 1; i <= calls; ++i) {
    tolv::bench::hand_over(p, p.start);
    const int32_t first = 1, errbars = 0;
    timed_setfit("call " + std::to_string(i), first, errbars);
  }
  if (limits) {
    std::vector<double> fitted(3 * TOLV_SLOTS);
    std::vector<int32_t> vary(TOLV_SLOTS);
    int32_t samek[4];
    get_params(fitted.data(), vary.data(), samek);
    tolv::bench::hand_over(p, fitted);
    timed_setfit("second call with limits", 0, 1);
  }
  const tolv::FitResults& fit = tolv::the_analysis().fit;
  std::printf("variance %.10g, degrees of freedom %d, iterations %d (restarts %d), trial passes %lld\n",
              fit.fit_variance, fit.NDF, fit.iterations, fit.restarts, static_cast<long long>(fit.trial_passes));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
