// Starting an analysis: run header, model banner, which slots exist, and the
// common or separate association constants.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "output/timestamp.h"
#include "setup/parameter_existence.h"
#include "state/analysis.h"
#include "tolvcalc.h"

namespace tolv::test {
namespace {

// Zero milliseconds still print as two digits, so the header test expects 17:30:00.00.
LocalTime fixed_time() { return LocalTime{2026, 12, 21, 17, 30, 0, 0}; }

// Drives the start of an analysis through the shared state and reads the results back from that
// state and from the output file. Tests set the number of sets and points first, because the calls
// under test work out slots and fit range from them.
class AnalysisStart : public ::testing::Test {
 protected:
  // The clock may be set after the engine starts because the log is still empty then; the stamp is
  // written later, by parvex4_5.
  void SetUp() override {
    log_ = start_engine(dir_);
    set_local_clock(&fixed_time);
  }
  void TearDown() override { set_local_clock(nullptr); }

  // The loaded data sets as the reader leaves them.
  void loaded_sets(int n, int npts) {
    // Sets only the counts and file names, without setup_data. The points themselves are not
    // filled in, so this suits tests that never look at their values.
    Analysis& a = the_analysis();
    a.files.nds = n;
    for (int k = 1; k <= n; ++k)
      a.files.data_file_names(k).assign("set" + std::to_string(k) + ".dat");
    a.points.npts = npts;
  }

  // Collects the slot numbers whose IXFER entry is exactly 1, counting from 1, so that a whole
  // layout can be compared in one step and a failure prints the differing sets.
  std::set<int> existing_slots() const {
    std::set<int> slots;
    for (int s = 1; s <= TOLV_SLOTS; ++s)
      if (the_analysis().params.IXFER(s) == 1) slots.insert(s);
    return slots;
  }

  ScratchDir dir_;
  std::filesystem::path log_;
};

// Compared character for character, so spacing, trailing blanks and wording are all part of the
// expected output.
const std::vector<std::string> kBanner = {
    " The function used is FX = Dj + SUM(i=1,5){EXP(gamma(i)},",
    " where            gamma1 = Ln A1 + sigma1*(X-X0(j)) ",
    " and       gamma(i)[i>1] = EN(i) * gamma1 + Ln K(i)",
    "                            with the EN(i) as parameters",
    " and with a separate set of the K(i) for each channel.",
    " Concentration factors may be input in this program",
    " so as to fix absolute or relative concs.",
    " The values of K used depend on concentration factors input",
    " This version will effectively truncate data sets at a selected level",
    " with the level referring to the corrected concentrations.",
    "",
    " This is PROGRAM TOLVANE      .",
    " It was originally writen 5-June-1991 as version 1.31 for VMS",
    " Now it is running under the PARVEX system for Win95 & WinNT",
    "",
};

TEST_F(AnalysisStart, WritesHeaderThenBanner) {
  loaded_sets(1, 40);
  parvex4_5();
  // With a single set and no full output, the header is four lines long and the banner follows
  // directly, without the line of two blanks that the next test finds. File names are not padded
  // here.
  std::vector<std::string> expected = {
      "",
      " 17:30:00.00 On 12/21/2026   ",
      "  The output file is  : " + log_.string(),
      "  and input file is : set1.dat",
  };
  expected.insert(expected.end(), kBanner.begin(), kBanner.end());
  EXPECT_EQ(read_lines(log_), expected);
}

TEST_F(AnalysisStart, FullOutputPutsTheSlotTableBetweenHeaderAndBanner) {
  int32_t on = 1;
  set_fflag(&on);
  loaded_sets(2, 40);
  parvex4_5();
  const auto lines = read_lines(log_);
  // Stamp (2 lines), output file, two input files, blank line; 51 table lines.
  ASSERT_EQ(lines.size(), 6u + 51u + kBanner.size());
  EXPECT_EQ(lines[5], "  ");
  EXPECT_EQ(lines[6], " IXFER(  1)=1 IXFER(  2)=1 IXFER(  3)=0 IXFER(  4)=0 IXFER(  5)=0 IXFER(  6)=0");
  // Slot numbers of 100 and above print as asterisks, so the last row, slots 301 to 306, can be
  // recognised only by its position.
  EXPECT_EQ(lines[56], " IXFER( **)=1 IXFER( **)=1 IXFER( **)=1 IXFER( **)=1 IXFER( **)=1 IXFER( **)=1");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 57, lines.end()), kBanner);
}

TEST_F(AnalysisStart, ResetsFitRangePlotListAndFitFlags) {
  Analysis& a = the_analysis();
  // Both tables are first filled with values the start must replace; otherwise a start that did
  // nothing could pass.
  a.params.vary_flags.fill(1);
  a.plot_list.fill(0);
  loaded_sets(2, 120);
  parvex4_5();
  EXPECT_EQ(a.points.fit_first_point, 1);
  EXPECT_EQ(a.points.fit_last_point, 120);
  EXPECT_EQ(a.points.fit_npts, 120);
  // Entry 0 holds the count and entries 1 to 50 the set numbers. The list covers all 50 even
  // though two sets are loaded.
  EXPECT_EQ(a.plot_list[0], 50);
  for (int i = 1; i <= 50; ++i) EXPECT_EQ(a.plot_list[static_cast<std::size_t>(i)], i);
  EXPECT_TRUE(std::all_of(a.params.vary_flags.items.begin(), a.params.vary_flags.items.end(),
                          [](int32_t f) { return f == 0; }));
}

// Slots come in blocks of 50: baselines from 1, Ln A from 51, then Ln K2 to Ln K5 from 101, 151,
// 201 and 251, with the general parameters at 301 to 306. A common constant uses just the first
// slot of its block, a separate one a slot per set.
TEST_F(AnalysisStart, ExistingSlotsFollowDataSetsAndCommonConstants) {
  struct Case {
    int nds;
    std::array<bool, 4> same_k;
    std::set<int> extra;  // beyond DeltaY, Ln A, the general parameters
  };
  // The edge cases are one set, where common and separate look alike, no set, where the first slot
  // of each constant still exists, and 50 sets, which fill the first two blocks to their ends.
  const std::vector<Case> cases = {
      {3, {true, true, true, true}, {101, 151, 201, 251}},
      {3, {false, true, true, true}, {101, 102, 103, 151, 201, 251}},
      {2, {false, false, false, false}, {101, 102, 151, 152, 201, 202, 251, 252}},
      {1, {false, true, false, true}, {101, 151, 201, 251}},
      {0, {true, true, true, true}, {101, 151, 201, 251}},
      {50, {true, true, true, true}, {101, 151, 201, 251}},
  };
  for (const Case& c : cases) {
    Analysis& a = the_analysis();
    a.files.nds = c.nds;
    for (int m = 1; m <= 4; ++m) a.params.same_k(m) = c.same_k[static_cast<std::size_t>(m - 1)];
    // The same analysis serves all cases, so set_ixfer must also clear slots left from the case
    // before, such as 102 and 103 when the constants of the third case give way to those of the
    // fourth.
    set_ixfer(a);

    std::set<int> expected = c.extra;
    for (int j = 1; j <= c.nds; ++j) {
      expected.insert(j);
      expected.insert(50 + j);
    }
    for (int s = 301; s <= 306; ++s) expected.insert(s);
    EXPECT_EQ(existing_slots(), expected) << c.nds << " sets";
  }
}

TEST_F(AnalysisStart, FullOutputListsTheSlotTable) {
  int32_t on = 1;
  set_fflag(&on);
  loaded_sets(1, 10);
  set_ixfer(the_analysis());
  const auto lines = read_lines(log_);
  ASSERT_EQ(lines.size(), 51u);
  // Row r starts at slot 6r + 1: row 8 at slot 49, where the first Ln A slot 51 is set, and row 16
  // at slot 97, where slot 101 is set.
  EXPECT_EQ(lines[0], " IXFER(  1)=1 IXFER(  2)=0 IXFER(  3)=0 IXFER(  4)=0 IXFER(  5)=0 IXFER(  6)=0");
  EXPECT_EQ(lines[8], " IXFER( 49)=0 IXFER( 50)=0 IXFER( 51)=1 IXFER( 52)=0 IXFER( 53)=0 IXFER( 54)=0");
  EXPECT_EQ(lines[16], " IXFER( 97)=0 IXFER( 98)=0 IXFER( 99)=0 IXFER( **)=0 IXFER( **)=1 IXFER( **)=0");
  EXPECT_EQ(lines[50], " IXFER( **)=1 IXFER( **)=1 IXFER( **)=1 IXFER( **)=1 IXFER( **)=1 IXFER( **)=1");
}

TEST_F(AnalysisStart, WithoutFullOutputTheSlotTableIsNotWritten) {
  loaded_sets(1, 10);
  set_ixfer(the_analysis());
  EXPECT_TRUE(read_lines(log_).empty());
}

TEST_F(AnalysisStart, SelectKLogsTheChoiceAndClearsFitFlags) {
  Analysis& a = the_analysis();
  loaded_sets(3, 30);
  a.params.vary_flags.fill(1);
  // The flags run from K2 to K5, so only K2 is common to the three sets here.
  std::array<int32_t, 4> flags{1, 0, 0, 0};
  select_k(flags.data());
  EXPECT_EQ(read_lines(log_), (std::vector<std::string>{
                                  " same_k2      T",
                                  " same_k3      F",
                                  " same_k4      F",
                                  " same_k5      F",
                              }));
  EXPECT_TRUE(std::all_of(a.params.vary_flags.items.begin(), a.params.vary_flags.items.end(),
                          [](int32_t f) { return f == 0; }));
  // Ln K3 of sets 2 and 3 now exist, Ln K2 stays one common slot.
  EXPECT_EQ(a.params.IXFER(102), 0);
  // Slot 152 is 150 + 2, Ln K3 of set 2. Slot 154 would belong to a fourth set, which is not
  // loaded, so it stays 0.
  EXPECT_EQ(a.params.IXFER(152), 1);
  EXPECT_EQ(a.params.IXFER(153), 1);
  EXPECT_EQ(a.params.IXFER(154), 0);

  // Reads the choice back through get_params. It receives bare pointers without lengths, so the
  // caller has to provide enough room; samek starts at zero so that the 1 must come from the call.
  std::array<int32_t, 4> samek{};
  std::vector<double> pv(3 * TOLV_SLOTS);
  std::vector<int32_t> vary(TOLV_SLOTS);
  get_params(pv.data(), vary.data(), samek.data());
  EXPECT_EQ(samek, (std::array<int32_t, 4>{1, 0, 0, 0}));
}

// Both -1 and 5 count as true, so callers may use either convention for a set flag; only 0 makes a
// constant separate.
TEST_F(AnalysisStart, SelectKTakesAnyNonZeroFlagAsCommon) {
  loaded_sets(2, 20);
  std::array<int32_t, 4> flags{-1, 0, 5, 0};
  select_k(flags.data());
  const auto lines = read_lines(log_);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].back(), 'T');
  EXPECT_EQ(lines[1].back(), 'F');
  EXPECT_EQ(lines[2].back(), 'T');
}

}  // namespace
}  // namespace tolv::test
