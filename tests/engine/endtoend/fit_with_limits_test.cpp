// A real fit from end to end, as the program drives it: data files written
// from known parameters with noise, loaded through the reader, handed over,
// fitted, then refitted with confidence limits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "fit/f_statistics.h"
#include "fit/limit_search_threads.h"
#include "state/analysis.h"
#include "tolv_messages.h"

namespace tolv::test {
namespace {

constexpr int kSets = 3;
constexpr int kPointsPerSet = 200;
constexpr double kNoise = 0.01;  // standard deviation of the concentrations

// A monomer-dimer system at three rotor speeds (20k, 25k, 30k rpm).
struct Truth {
  double baseline[kSets] = {0.02, -0.01, 0.005};
  double ln_a[kSets] = {-0.6, -0.9, -1.2};
  double speed_factor[kSets] = {1.0, 1.5625, 2.25};
  double sigma = 0.8;
  double ln_k2 = -1.0;
  double n2 = 2.0;
};

double model_conc(const Truth& t, int j, double dx) {
  const double g1 = t.ln_a[j] + t.sigma * t.speed_factor[j] * dx;
  return t.baseline[j] + std::exp(g1) + std::exp(t.n2 * g1 + t.ln_k2);
}

// Writes set J's file as an instrument would: a description line, an "R"
// line, then radius (cm) and concentration; XI is what the reader makes of
// the radius as written.
void write_scan(const std::filesystem::path& p, const Truth& t, int j, std::mt19937& rng) {
  std::normal_distribution<double> noise(0.0, kNoise);
  std::FILE* f = std::fopen(p.string().c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fprintf(f, "Synthetic scan %d\nR 2 20.0 10000 0003501 3.3160E09 280 32\n", j + 1);
  double x0 = 0.0;
  for (int i = 0; i < kPointsPerSet; ++i) {
    char r[32];
    std::snprintf(r, sizeof r, "%.5f", 6.9 + 0.3 * i / (kPointsPerSet - 1));
    const double radius = std::strtod(r, nullptr);
    const double xi = radius * radius * 0.5;
    if (i == 0) x0 = xi;
    std::fprintf(f, "  %s  %.6f\n", r, model_conc(t, j, xi - x0) + noise(rng));
  }
  std::fclose(f);
}

class EndToEndFit : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = start_engine(dir_);
    list_.attach();
    int32_t istat = 1;
    set_istat(&istat);
  }

  // Loads the files and hands the analysis over as the program does before
  // a fit: baselines and amplitudes marked for fitting, with sigma and a
  // common Ln K2 when SHARED (otherwise fixed at the truth), the fitted start
  // values off the truth.
  void load_and_hand_over(const std::vector<std::filesystem::path>& files, bool shared) {
    PointTables t;
    for (int32_t ds = 1; ds <= static_cast<int32_t>(files.size()); ++ds) {
      NameField name = name_field(files[static_cast<std::size_t>(ds - 1)].string());
      getdatar(t.points.data(), t.sets.data(), &t.npts, &ds, name.data());
    }
    ASSERT_EQ(t.npts, kSets * kPointsPerSet);
    hand_over_loaded_sets(t, kSets, std::vector<double>(truth_.speed_factor, truth_.speed_factor + kSets));

    std::vector<double> pv(3 * TOLV_SLOTS, 0.0);
    std::vector<int32_t> vary(TOLV_SLOTS, 0);
    int32_t samek[4];
    get_params(pv.data(), vary.data(), samek);
    // Start values away from the truth, as a user's guesses would be.
    for (int j = 0; j < kSets; ++j) {
      pv[static_cast<std::size_t>(j)] = 0.0;
      pv[static_cast<std::size_t>(50 + j)] = truth_.ln_a[j] + 0.3;
      fitted_.push_back(j + 1);
      fitted_.push_back(51 + j);
    }
    pv[300] = truth_.sigma;
    pv[100] = truth_.ln_k2;
    if (shared) {
      pv[300] *= 1.2;
      pv[100] -= 0.5;
      fitted_.push_back(301);
      fitted_.push_back(101);
    }
    for (int slot : fitted_) vary[static_cast<std::size_t>(slot - 1)] = 1;
    samek[0] = samek[1] = samek[2] = samek[3] = 1;
    set_params(pv.data(), vary.data(), samek);
  }

  void write_scans_and_load(bool shared = true) {
    std::mt19937 rng(20261221);
    std::vector<std::filesystem::path> files;
    for (int j = 0; j < kSets; ++j) {
      files.push_back(dir_.file("scan" + std::to_string(j + 1) + ".dat"));
      write_scan(files.back(), truth_, j, rng);
    }
    load_and_hand_over(files, shared);
  }

  // One setfit call as the fit command makes it; returns INTERRUPTED.
  static int32_t fit_call(bool first, bool errbars) {
    double prob = 95.0, dvar = 1e-6;
    int32_t idum = 1, f = first ? 1 : 0, e = errbars ? 1 : 0, interrupted = -5;
    setfit(&prob, &dvar, &idum, &f, &e, &interrupted);
    return interrupted;
  }

  // Every fitted parameter, as the program reads it back, lies strictly
  // inside its limits, and so does the truth it was made from; the limits are
  // real ones, not the placeholders of a side no search reached.
  void expect_limits_bracket_value_and_truth() const {
    std::vector<double> pv(3 * TOLV_SLOTS);
    std::vector<int32_t> vary(TOLV_SLOTS);
    int32_t samek[4];
    get_params(pv.data(), vary.data(), samek);
    for (int slot : fitted_) {
      const double value = pv[static_cast<std::size_t>(slot - 1)];
      const double low = pv[static_cast<std::size_t>(TOLV_SLOTS + slot - 1)];
      const double high = pv[static_cast<std::size_t>(2 * TOLV_SLOTS + slot - 1)];
      SCOPED_TRACE("slot " + std::to_string(slot));
      EXPECT_LT(low, value);
      EXPECT_GT(high, value);
      EXPECT_LE(low, truth_of(slot));
      EXPECT_GE(high, truth_of(slot));
      EXPECT_LT(high - low, 1.0);
    }
  }

  double truth_of(int slot) const {
    if (slot <= 50) return truth_.baseline[slot - 1];
    if (slot <= 100) return truth_.ln_a[slot - 51];
    return slot == 301 ? truth_.sigma : truth_.ln_k2;
  }

  ScratchDir dir_;
  RecordingList list_{20};
  std::filesystem::path out_;
  Truth truth_;
  std::vector<int> fitted_;
};

TEST_F(EndToEndFit, RecoversTheTruthWithinItsConfidenceLimits) {
  write_scans_and_load();

  // Deviations saving on: only the fit with limits adds tables.
  const auto devs = dir_.file("devs.txt");
  write_file(devs, "Tolvane-2\n");
  NameField dev_name = name_field(devs.string());
  int32_t on = -1;
  save_dev(&on, dev_name.data());
  const std::size_t dev_header = read_lines(devs).size();

  ASSERT_EQ(fit_call(true, false), 0);
  EXPECT_EQ(read_lines(devs).size(), dev_header);
  ASSERT_EQ(fit_call(false, true), 0);
  int32_t off = 0;
  save_dev(&off, dev_name.data());

  int32_t ok = 0;
  oktoplot(&ok);
  EXPECT_EQ(ok, 1);

  expect_limits_bracket_value_and_truth();
  const double variance = the_analysis().fit.fit_variance;
  EXPECT_NEAR(variance / (kNoise * kNoise), 1.0, 0.15);

  // Near the minimum the variance ratio is 1 + d'.I.d / SS, so the region's
  // extent in parameter a lies between its extent with the others held
  // (sqrt((S - 1) SS / I(a,a))) and that of its projection
  // (sqrt((S - 1) SS inv(a,a))); the search reaches at least the first and
  // at most the second, give or take its 2 % bracket and the model's bend.
  Analysis& a = the_analysis();
  const double s = 1.0 + double(a.fit.nvar) / a.fit.NDF * FSTAT(a, a.fit.nvar, a.fit.NDF, 0.95);
  const double ss = variance * (a.fit.NDF + 0.0001);
  for (int k = 1; k <= a.fit.nvar; ++k) {
    const int slot = a.fit.ITEMP(k);
    const double held = std::sqrt((s - 1.0) * ss / a.fit_work.info_matrix(k, k));
    const double projected = std::sqrt((s - 1.0) * ss * a.fit.inv_info_matrix(k, k));
    SCOPED_TRACE("slot " + std::to_string(slot));
    for (double half : {a.params.param_values(slot) - a.params.param_low(slot),
                        a.params.param_high(slot) - a.params.param_values(slot)}) {
      EXPECT_GE(half, 0.97 * held);
      EXPECT_LE(half, 1.05 * projected);
    }
  }

  const std::string log = read_file(out_);
  EXPECT_NE(log.find(" FITTED PARAMETER VALUES AND CONFIDENCE LIMITS"), std::string::npos);
  EXPECT_NE(log.find(" PLOTS OF RESIDUALS AGAINST INDEPENDENT VARIABLE  3"), std::string::npos);
  EXPECT_EQ(log.find("ERROR IN EVALUATION"), std::string::npos);
  EXPECT_EQ(log.find("EIGEN VALUES IS ZERO"), std::string::npos);
  // The tables of the limits fit: one against the concentration, one per set.
  const std::string dev = read_file(devs);
  EXPECT_NE(dev.find(" Deviations as a function of dependent variable"), std::string::npos);
  EXPECT_NE(dev.find(" Deviations as a function of independent variable  3"), std::string::npos);
  EXPECT_EQ(read_lines(devs).size(), dev_header + (2 + 16 + 5 + kSets * kPointsPerSet) +
                                         kSets * (2 + 4 + kPointsPerSet));
}

TEST_F(EndToEndFit, SetsSharingNoParameterEachGetTheirOwnLimits) {
  // With sigma and Ln K2 fixed, no fitted parameter of one set touches the
  // points of another: the correlation matrix falls apart into one exact
  // block per set, and every block's eigen-directions start from limits
  // that have not moved yet.  Each set's limits must still be found.
  write_scans_and_load(false);
  ASSERT_EQ(fit_call(true, false), 0);
  ASSERT_EQ(fit_call(false, true), 0);
  ASSERT_EQ(the_analysis().fit.corr_matrix(1, 3), 0.0);  // the blocks are exact

  expect_limits_bracket_value_and_truth();
  EXPECT_EQ(read_file(out_).find("ERROR IN EVALUATION"), std::string::npos);
}

// Answers the Escape-key queries: pressed from poll PRESS_AT on (never with 0).
struct EscapeAfter {
  explicit EscapeAfter(int at) : press_at(at) { tolv_set_key_state_hook(&hook, this); }
  ~EscapeAfter() { tolv_set_key_state_hook(nullptr, nullptr); }
  static int32_t hook(void* context, int32_t vkey) {
    auto* e = static_cast<EscapeAfter*>(context);
    if (vkey != TOLV_VK_ESCAPE) return 0;
    ++e->polls;
    return e->press_at > 0 && e->polls >= e->press_at ? 1 : 0;
  }
  int press_at;
  int polls = 0;
};

// The parameters as the program holds them between setfit calls.
struct HeldParams {
  std::vector<double> values = std::vector<double>(3 * TOLV_SLOTS);
  std::vector<int32_t> vary = std::vector<int32_t>(TOLV_SLOTS);
  int32_t samek[4] = {};
  void fetch() { get_params(values.data(), vary.data(), samek); }
  void send() { set_params(values.data(), vary.data(), samek); }
};

TEST_F(EndToEndFit, EscapeDuringTheLimitsReportsTheInterruptionAndClearsTheLimits) {
  write_scans_and_load();
  ASSERT_EQ(fit_call(true, false), 0);
  HeldParams fitted;
  fitted.fetch();

  // The refit polls a few times, the limit search after every trial: the
  // last polls of a whole second call all belong to the limits.
  int total = 0;
  {
    EscapeAfter never(0);
    ASSERT_EQ(fit_call(false, true), 0);
    total = never.polls;
  }
  fitted.send();
  const std::size_t before = read_file(out_).size();
  {
    EscapeAfter escape(total - 5);
    EXPECT_EQ(fit_call(false, true), 1);
    EXPECT_EQ(escape.polls, total - 5);
  }
  const std::string log = read_file(out_).substr(before);
  EXPECT_NE(log.find("  *** Calculating ErrorBars Interrupted by Escape Key! ***"), std::string::npos);
  EXPECT_EQ(log.find(" FITTED PARAMETER VALUES AND CONFIDENCE LIMITS"), std::string::npos);
  EXPECT_EQ(log.find(" PLOTS OF RESIDUALS"), std::string::npos);

  HeldParams after;
  after.fetch();
  for (int slot : fitted_) {
    EXPECT_EQ(after.values[static_cast<std::size_t>(TOLV_SLOTS + slot - 1)], 0.0) << slot;
    EXPECT_EQ(after.values[static_cast<std::size_t>(2 * TOLV_SLOTS + slot - 1)], 0.0) << slot;
  }
}

// What a second call interrupted at one Escape poll leaves: the call's
// result, its lines in the output file and the fit log, the polls made and
// the values and limits the program reads back.
struct InterruptedCall {
  int32_t interrupted = 0;
  std::string output;
  std::vector<std::string> log;
  int polls = 0;
  std::vector<double> params;  // values, lower and upper limits

  bool operator==(const InterruptedCall&) const = default;
};

TEST_F(EndToEndFit, EscapeDuringAThreadedLimitSearchStopsWhereOneThreadStops) {
  write_scans_and_load();
  ASSERT_EQ(fit_call(true, false), 0);
  HeldParams fitted;
  fitted.fetch();

  auto second_call = [&](int threads, int press_at) {
    set_limit_search_threads(threads);
    fitted.send();
    const std::size_t out_before = read_file(out_).size();
    const std::size_t log_before = list_.lines().size();
    InterruptedCall c;
    {
      EscapeAfter escape(press_at);
      c.interrupted = fit_call(false, true);
      c.polls = escape.polls;
    }
    set_limit_search_threads(0);
    c.output = read_file(out_).substr(out_before);
    c.log.assign(list_.lines().begin() + static_cast<std::ptrdiff_t>(log_before), list_.lines().end());
    HeldParams after;
    after.fetch();
    c.params = after.values;
    return c;
  };

  const InterruptedCall whole = second_call(1, 0);
  ASSERT_EQ(whole.interrupted, 0);
  // Eight threads: the workers run ahead and more share the gates' points.
  EXPECT_EQ(second_call(8, 0), whole);
  // Presses spread over the whole search, its first and last polls included;
  // the refit before it polls a few times too.
  for (int press_at = 1; press_at <= whole.polls; press_at += std::max(1, whole.polls / 23)) {
    SCOPED_TRACE("Escape from poll " + std::to_string(press_at));
    const InterruptedCall one = second_call(1, press_at);
    ASSERT_EQ(one.interrupted, 1);
    EXPECT_EQ(one.polls, press_at);
    EXPECT_EQ(second_call(8, press_at), one);
  }
  const InterruptedCall last = second_call(8, whole.polls);
  EXPECT_EQ(last.interrupted, 1);
  EXPECT_NE(last.output.find("  *** Calculating ErrorBars Interrupted by Escape Key! ***"), std::string::npos);
  EXPECT_EQ(last, second_call(1, whole.polls));
}

}  // namespace
}  // namespace tolv::test
