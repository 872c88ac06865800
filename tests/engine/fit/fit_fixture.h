// Analyses generated in code from the model and handed to the engine the way
// the program does (setup_data, put_scfactors, check_init, set_params), then
// fitted through setfit.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "tolv_messages.h"
#include "tolvcalc.h"

namespace tolv::test {

// One data set: its baseline and amplitude, and its points' positions.
struct SetTruth {
  double delta_y;
  double ln_a;
  int points;
  // Multiplies sigma in the exponent of this set's points; conc_factor scales only the squared
  // term.
  double speed_factor = 1.0;
  double conc_factor = 1.0;
};

struct AnalysisTruth {
  std::vector<SetTruth> sets;
  double sigma = 2.0;
  double ln_k2 = -9999.990234375;  // common Ln K2; the default leaves only the monomer
  double noise = 0.0;              // standard deviation of the added noise
  unsigned seed = 7;
};

inline std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Holds the program's side of a fit. A test calls load(), adjusts start values through value(),
// picks parameters with fit_slots() and runs fit(). Edits to pv, vary or samek stay local until
// send_params() passes them on.
class FitTest : public ::testing::Test {
 protected:
  ScratchDir dir;
  std::filesystem::path out_path;
  RecordingList list{20};
  PointTables tables;
  // Three blocks of TOLV_SLOTS each: values, lower limits, upper limits.
  std::array<double, 3 * TOLV_SLOTS> pv{};
  std::array<int32_t, TOLV_SLOTS> vary{};
  std::array<int32_t, 4> samek{1, 1, 1, 1};

  void SetUp() override {
    out_path = start_engine(dir);
    list.attach();
    tolv_set_key_state_hook(nullptr, nullptr);
  }
  void TearDown() override { tolv_set_key_state_hook(nullptr, nullptr); }

  // Spaces n points evenly from 6.6 to 7.2; the max keeps a single point from dividing 0 by 0.
  static double xi_of(int k, int n) { return 6.6 + 0.6 * k / std::max(1, n - 1); }

  // Points of every set from the model (B = 0, so Y is FX itself), plus
  // noise; the engine's parameter table then holds the truth.
  void load(const AnalysisTruth& t) {
    std::mt19937 rng(t.seed);
    // The distribution needs a positive deviation, so 1.0 stands in when noise is off and no
    // sample is drawn.
    std::normal_distribution<double> noise(0.0, t.noise > 0 ? t.noise : 1.0);
    tables = PointTables{};
    const int nds = static_cast<int>(t.sets.size());
    for (int j = 1; j <= nds; ++j) {
      const SetTruth& s = t.sets[j - 1];
      const double x0 = xi_of(0, s.points);
      for (int k = 0; k < s.points; ++k) {
        const double x = xi_of(k, s.points);
        // The exponent is measured from the set's first point, where g1 is just ln_a.
        const double g1 = t.sigma * s.speed_factor * (x - x0) + s.ln_a;
        // With the default ln_k2 the second exponential underflows to 0.
        double y = s.delta_y + std::exp(g1) + std::exp(2 * g1 + t.ln_k2 + std::log(s.conc_factor));
        if (t.noise > 0) y += noise(rng);
        tables.points[tables.npts] = DataPoint{y, 1.0, 0.0, x};
        tables.sets[tables.npts] = j;
        ++tables.npts;
      }
      NameField name = name_field("/data/run" + std::to_string(j) + ".dat");
      int32_t k = j;
      setnew_fname(&k, name.data());
    }
    hand_over(nds);
    std::array<double, TOLV_SET_TABLE> sf, cf;
    sf.fill(1.0);
    cf.fill(1.0);
    for (int j = 1; j <= nds; ++j) {
      sf[j - 1] = t.sets[j - 1].speed_factor;
      cf[j - 1] = t.sets[j - 1].conc_factor;
    }
    put_scfactors(sf.data(), cf.data());
    check_init();
    // Reads the whole table first, so that slots not set below go back with the engine's own
    // values.
    get_params(pv.data(), vary.data(), samek.data());
    for (int j = 1; j <= nds; ++j) {
      // Baselines use slots 1 to 50 and amplitudes start at 51, so a 51st set would overwrite the
      // first amplitude.
      value(j) = t.sets[j - 1].delta_y;
      value(50 + j) = t.sets[j - 1].ln_a;
    }
    value(301) = t.sigma;
    value(101) = t.ln_k2;
    send_params();
  }

  // Also called by tests that change the points after load(), to hand over the edited tables with
  // each set keeping its own number.
  void hand_over(int nds) {
    std::vector<int32_t> origds(static_cast<std::size_t>(nds));
    for (int j = 1; j <= nds; ++j) origds[j - 1] = j;
    int32_t n = nds;
    setup_data(tables.points.data(), tables.sets.data(), &tables.npts, &n, origds.data());
  }

  // Slots count from 1: value(301) is pv[300].
  double& value(int slot) { return pv[slot - 1]; }
  double low(int slot) const { return pv[TOLV_SLOTS + slot - 1]; }
  double high(int slot) const { return pv[2 * TOLV_SLOTS + slot - 1]; }
  void fit_slots(std::initializer_list<int> slots) {
    // Drops any earlier choice, so only the listed slots vary; the send below also carries pending
    // value() edits.
    vary.fill(0);
    for (int s : slots) vary[s - 1] = 1;
    send_params();
  }
  void send_params() { set_params(pv.data(), vary.data(), samek.data()); }
  void fetch_params() { get_params(pv.data(), vary.data(), samek.data()); }

  // One setfit call as the program makes it; returns INTERRUPTED.
  int32_t fit(bool first, bool errbars = false, double prob = 95.0, double dvar = 1e-6) {
    // The -5 is neither of the results tests expect, 0 or 1, so a flag left unset shows up.
    int32_t idum = 1, f = first ? 1 : 0, e = errbars ? 1 : 0, interrupted = -5;
    setfit(&prob, &dvar, &idum, &f, &e, &interrupted);
    // Refreshes pv, so that value(), low() and high() show the result and a following fit can
    // start from it.
    fetch_params();
    return interrupted;
  }

  int32_t fit_done() {
    int32_t ok = -1;
    oktoplot(&ok);
    return ok;
  }

  std::vector<std::string> log_lines() const {
    std::vector<std::string> v;
    for (const auto& l : list.lines()) v.push_back(rtrim(l));
    return v;
  }
  std::vector<std::string> out_lines() const { return read_lines(out_path); }

  static int count(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    // Whole lines must match exactly, which is why log_lines() strips the trailing blanks first.
    for (const auto& l : lines) n += l == text;
    return n;
  }
  static bool contains(const std::vector<std::string>& lines, const std::string& text) {
    return count(lines, text) > 0;
  }
};

}  // namespace tolv::test
