// Speed and concentration factors by working set, and their log.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "state/analysis.h"
#include "tolvcalc.h"
#include "working_data.h"

namespace tolv::test {
namespace {

// These tests send speed and concentration factors, and the low and high limits, as whole tables
// and check what is stored, what comes back and what is logged. The fixture hands over three
// working sets and then removes the log, so the text a test reads comes from its own calls. The
// number of working sets decides how many factors are logged and turned into logarithms, while the
// tables themselves are stored to their full length. Tables must therefore have TOLV_SET_TABLE
// entries even though three sets are in use.
class Factors : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = start_engine(dir_);
    PointTables t = point_tables({{1, 6.0}, {2, 6.5}, {3, 7.0}});
    hand_over(t, {1, 2, 3});
    std::filesystem::remove(log_);
  }
  // Takes the vectors by value, so the engine gets writable pointers to copies and a test can
  // compare or reuse its own tables afterwards.
  void put(std::vector<double> sf, std::vector<double> cf) {
    put_scfactors(sf.data(), cf.data());
  }
  ScratchDir dir_;
  std::filesystem::path log_;
};

TEST_F(Factors, LogsEachWorkingSetThenTwoEmptyLines) {
  // Entries past the working sets hold anything, zero included.
  std::vector<double> sf(TOLV_SET_TABLE, 0.0), cf(TOLV_SET_TABLE, 0.0);
  sf[0] = 1.0, sf[1] = 1.5, sf[2] = 0.75;
  // 12345.678 has more digits than the field shows, so it is logged rounded as 1.234568E+04.
  cf[0] = 1.0, cf[1] = 0.5, cf[2] = 12345.678;
  put(sf, cf);
  EXPECT_EQ(read_lines(log_), (std::vector<std::string>{
                                  "      Set # 1 speed factor:     1.00000",
                                  " The concentration scale for data set # 1 is: 1.000000E+00",
                                  "      Set # 2 speed factor:     1.50000",
                                  " The concentration scale for data set # 2 is: 5.000000E-01",
                                  "      Set # 3 speed factor:     0.75000",
                                  " The concentration scale for data set # 3 is: 1.234568E+04",
                                  "",
                                  "",
                              }));
}

TEST_F(Factors, StoresAllEntriesAndTakesLogarithmsOfWorkingSetsOnly) {
  std::vector<double> sf(TOLV_SET_TABLE), cf(TOLV_SET_TABLE);
  for (std::size_t j = 0; j < sf.size(); ++j) {
    // Each entry has its own value, so a shifted table would show: index 98 holds cf = 100, which
    // is the engine's entry 99.
    sf[j] = 1.0 + static_cast<double>(j);
    cf[j] = 2.0 + static_cast<double>(j);
  }
  put(sf, cf);
  const Analysis& a = the_analysis();
  EXPECT_DOUBLE_EQ(a.sets.ln_conc_factors(1), std::log(2.0));
  EXPECT_DOUBLE_EQ(a.sets.ln_conc_factors(3), std::log(4.0));
  // The fourth factor is stored as 5.0, but with three working sets its logarithm is not taken and
  // stays 0.
  EXPECT_EQ(a.sets.ln_conc_factors(4), 0.0);
  EXPECT_EQ(a.sets.conc_factors(99), 100.0);

  std::vector<double> sf_back(TOLV_SET_TABLE), cf_back(TOLV_SET_TABLE);
  get_scfactors(sf_back.data(), cf_back.data());
  EXPECT_EQ(sf_back, sf);
  EXPECT_EQ(cf_back, cf);
}

TEST_F(Factors, NonPositiveConcentrationFactorIsRefused) {
  std::vector<double> sf(TOLV_SET_TABLE, 1.0), cf(TOLV_SET_TABLE, 1.0);
  // An accepted value other than the default 1.0, so that a refusal which keeps the old factor can
  // be told from one that resets it.
  cf[1] = 0.5;
  put(sf, cf);
  std::filesystem::remove(log_);

  struct Case {
    double offered;
    const char* refusal;
  };
  // A minus sign takes the column that is blank before 0.0, which is why the second text has no
  // space after its colon.
  for (const Case& c : std::initializer_list<Case>{
           {0.0, " Concentration factor for data set # 2 refused (must be > 0): 0.000000E+00"},
           {-3.0, " Concentration factor for data set # 2 refused (must be > 0):-3.000000E+00"},
       }) {
    cf[1] = c.offered;
    put(sf, cf);
    const Analysis& a = the_analysis();
    EXPECT_EQ(a.sets.conc_factors(2), 0.5);
    EXPECT_DOUBLE_EQ(a.sets.ln_conc_factors(2), std::log(0.5));
    const auto lines = read_lines(log_);
    // Two lines for each of three sets, one refusal and two empty lines make nine. Set 2 starts at
    // index 2, and the refusal comes between its speed and its scale.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "      Set # 2 speed factor:     1.00000");
    EXPECT_EQ(lines[3], c.refusal);
    EXPECT_EQ(lines[4], " The concentration scale for data set # 2 is: 5.000000E-01");
    // The log is appended to, so without this the next case would find 18 lines.
    std::filesystem::remove(log_);
  }

  // NaN compares false with everything, so a check written as "<= 0" would let it through; the
  // factor has to be tested for being greater than zero.
  cf[1] = std::nan("");
  put(sf, cf);
  EXPECT_EQ(the_analysis().sets.conc_factors(2), 0.5);
  EXPECT_TRUE(std::isfinite(the_analysis().sets.ln_conc_factors(2)));
}

TEST_F(Factors, LowHighLimitsRoundTrip) {
  std::vector<double> lo(TOLV_SET_TABLE), hi(TOLV_SET_TABLE);
  for (std::size_t j = 0; j < lo.size(); ++j) {
    // Low entries fall and high entries rise with the index, so swapped or shifted tables would
    // not compare equal.
    lo[j] = -static_cast<double>(j);
    hi[j] = 10.0 * static_cast<double>(j);
  }
  set_lowhi(lo.data(), hi.data());
  std::vector<double> lo_back(TOLV_SET_TABLE), hi_back(TOLV_SET_TABLE);
  get_lowhi(lo_back.data(), hi_back.data());
  EXPECT_EQ(lo_back, lo);
  EXPECT_EQ(hi_back, hi);
  EXPECT_FALSE(std::filesystem::exists(log_)) << "nothing is logged";
}

}  // namespace
}  // namespace tolv::test
