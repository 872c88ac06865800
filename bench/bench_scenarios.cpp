/*
 * Builds a synthetic analysis inside the engine and returns the start vector for fitting it.
 * prepare drives the C interface in order: start-up, output name, choice of common constants,
 * points, factors and reference positions. It then reads the engine's parameters back as the base
 * of the start values. These stay in Prepared until hand_over writes a vector to the engine, so
 * one analysis can be fitted repeatedly.
 */
#include "bench_scenarios.h"

#include <cmath>
#include <random>

#include "tolvcalc.h"

namespace tolv::bench {

namespace {

// A monomer-dimer system scanned at speeds from 20k to 30k rpm.
struct Truth {
  double baseline(int j) const { return 0.005 * ((j % 5) - 2); }
  double ln_a(int j) const { return -0.6 - 0.02 * (j % 7); }
  // Rises from 1.0 at j = 0 to 2.25 at j = 9, the square of 30k/20k, then repeats every ten scans.
  double speed_factor(int j) const { return 1.0 + 1.25 * (j % 10) / 9.0; }
  double ln_k2(int j, bool separate) const { return separate ? -1.0 + 0.01 * (j % 4) : -1.0; }
  double sigma = 0.8;
  double n2 = 2.0;
};

std::string name_field(const std::string& s) {
  std::string f = s;
  // Pads or cuts to exactly 127 characters, because the engine receives no length.
  f.resize(TOLV_NAME_LEN, ' ');
  return f;
}

}  // namespace

Prepared prepare(const Scenario& sc, const std::string& out_name) {
  init_iount();
  std::string out = name_field(out_name);
  init_namwr(out.data());

  const Truth truth;
  // The seed depends on the number of sets alone, so kLarge and kLargeSeparate get identical
  // noise.
  std::mt19937 rng(4711u + static_cast<unsigned>(sc.sets));
  std::normal_distribution<double> noise(0.0, kNoise);
  std::vector<DataPoint> pts(TOLV_MAX_POINTS, DataPoint{0, 0, 0, 0});
  std::vector<int32_t> ids(TOLV_MAX_POINTS, 0);
  int32_t n = 0;
  for (int j = 0; j < sc.sets; ++j) {
    const double x0 = 6.9 * 6.9 * 0.5;
    for (int i = 0; i < sc.points_per_set; ++i) {
      // Needs at least two points per set, as the divisor is the number of intervals.
      const double r = 6.9 + 0.3 * i / (sc.points_per_set - 1);
      const double xi = r * r * 0.5;
      const double g1 = truth.ln_a(j) + truth.sigma * truth.speed_factor(j) * (xi - x0);
      // For j = 0, i = 0 without noise: -0.01 + exp(-0.6) + exp(-2.2), about 0.650.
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
  // get_params has just overwritten samek, so the scenario's choice is set again.
  p.samek[0] = flags[0];
  auto fit = [&](int slot, double value) {
    p.start[static_cast<std::size_t>(slot - 1)] = value;
    p.vary[static_cast<std::size_t>(slot - 1)] = 1;
    ++p.fitted;
  };
  for (int j = 0; j < sc.sets; ++j) {
    fit(1 + j, 0.0);
    fit(51 + j, truth.ln_a(j) + 0.1);
    // A common Ln K2 is fitted through the first set's slot only: 9 + 9 + 1 + sigma gives 20 for
    // kSmall.
    if (sc.separate_k2 || j == 0) fit(101 + j, truth.ln_k2(j, sc.separate_k2) - 0.2);
  }
  fit(301, truth.sigma * 1.05);
  return p;
}

void hand_over(Prepared& p, std::vector<double>& values) {
  set_params(values.data(), p.vary.data(), p.samek);
}

}  // namespace tolv::bench
