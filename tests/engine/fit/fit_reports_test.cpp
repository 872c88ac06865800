/*
 * Pins the exact text of the fit's report blocks. A test fills the shared analysis with
 * hand-picked values, calls one report function, then compares whole lines from the output file
 * (out_lines) and from the fit log (log_lines). The two often differ in blank lines, titles or
 * rule lengths, so many blocks have a separate expectation for each. No fit is run, so the numbers
 * need only be easy to recognise in print. The clock is replaced for the length of each test,
 * which keeps the time stamp constant.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fit/fit_fixture.h"
#include "fit/fit_reports.h"
#include "output/output_file.h"
#include "output/timestamp.h"
#include "state/analysis.h"

namespace tolv::test {
namespace {

// The 459 tells cutting from rounding: the header must show 07.45, not 07.46.
LocalTime fixed_time() { return LocalTime{2001, 3, 4, 9, 5, 7, 459}; }

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// Needs s.size() <= n, as the subtraction is unsigned and would wrap for a longer string.
std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

class FitReports : public FitTest {
 protected:
  Analysis& a = the_analysis();

  void SetUp() override {
    FitTest::SetUp();
    set_local_clock(&fixed_time);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, so that the fixed clock does not outlast the test.
    set_local_clock(nullptr);
    FitTest::TearDown();
  }

  // Gives each fitted position its own number as value, so a printed 8.000E+00 can only be
  // position 8. With first_slot = 1, position and slot coincide.
  void fit_positions(int nvar, int first_slot = 1) {
    a.fit.nvar = nvar;
    for (int k = 1; k <= nvar; ++k) {
      a.fit.ITEMP(k) = first_slot + k - 1;
      a.params.param_values(first_slot + k - 1) = k;
    }
  }
};

TEST_F(FitReports, ProgressLinesForSevenEightFourteenAndFifteenValues) {
  const std::string head = " 2.500E-03 1.000E+00 2.000E+00 3.000E+00 4.000E+00 5.000E+00 6.000E+00 7.000E+00";
  const std::string eight_to_fourteen =
      blanks(10) + " 8.000E+00 9.000E+00 1.000E+01 1.100E+01 1.200E+01 1.300E+01 1.400E+01";
  struct Case {
    int nvar;
    std::vector<std::string> lines;
  };
  // The first line holds the variance and seven values, a continuation line ten blanks and up to
  // seven more. Seven values end without a continuation, while fourteen leave an empty one behind.
  const Case cases[] = {
      {7, {"", head}},
      {8, {"", head, blanks(10) + " 8.000E+00"}},
      {14, {"", head, eight_to_fourteen, ""}},  // the last line is ten blanks
      {15, {"", head, eight_to_fourteen, blanks(10) + " 1.500E+01"}},
  };
  for (const Case& c : cases) {
    list.clear();
    fit_positions(c.nvar);
    progress_lines(a, 2.5e-3);
    EXPECT_EQ(log_lines(), c.lines) << c.nvar;
    // The raw lines are filled with blanks to 159 columns; log_lines gives them without the
    // trailing blanks, hence the short strings above.
    for (const auto& l : list.lines()) EXPECT_EQ(l.size(), 159u);
  }
}

TEST_F(FitReports, NewFitHeaderListsFilesAndStartValues) {
  a.files.nds = 1;
  a.files.data_file_names(1).assign("/data/run1.dat");
  a.params.IXFER.fill(0);
  // IXFER selects the slots that are listed, vary_flags the ones marked YES. Slots 51 and 302 are
  // therefore listed without a mark. Slot 302 is not assigned here and must already hold 2.
  for (int s : {1, 51, 302}) a.params.IXFER(s) = 1;
  a.params.param_values(1) = 0.01;
  a.params.param_values(51) = -1.0;
  a.params.vary_flags.fill(0);
  a.params.vary_flags(1) = 1;
  new_fit_header(a);
  const std::vector<std::string> expected = {
      "",
      "  **************   NEW FIT    ****************",
      "",
      " 09:05:07.45 On 03/04/2001   ",
      " OUTPUT FILE : " + pad(out_path.string(), 64),
      " INPUT FILE 1: " + pad("/data/run1.dat", 64),
      "",
      "  MAXP = 306",
      "           PARAMETER         GUESS      CONVERGENCE",
      blanks(10) + "deltaY1  " + blanks(5) + " 1.000000E-02" + blanks(5) + "YES",
      blanks(10) + " Ln A1   " + blanks(5) + "-1.000000E+00",
      blanks(10) + "   N2    " + blanks(5) + " 2.000000E+00",
  };
  EXPECT_EQ(out_lines(), expected);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{" **************   NEW FIT    ****************",
                                                   " 09:05:07.45 On 03/04/2001"}));
}

TEST_F(FitReports, LongPathsShowTheirFirst64Characters) {
  a.files.nds = 1;
  // 90 characters: the first 64 are "/data/" and 58 of the x's, so the extension is cut off.
  const std::string long_name = "/data/" + std::string(80, 'x') + ".dat";
  a.files.data_file_names(1).assign(long_name);
  a.params.IXFER.fill(0);
  new_fit_header(a);
  EXPECT_TRUE(contains(out_lines(), " INPUT FILE 1: " + long_name.substr(0, 64)));
}

TEST_F(FitReports, FinalTableShowsLimitsOfFittedParametersOnly) {
  a.params.IXFER.fill(0);
  a.params.IXFER(1) = 1;
  // Listed but not varied: its row must stop after the opening parenthesis.
  a.params.IXFER(302) = 1;
  a.params.vary_flags.fill(0);
  a.params.vary_flags(1) = 1;
  a.params.param_values(1) = 0.01;
  a.params.param_low(1) = 0.008;
  a.params.param_high(1) = 0.0125;
  fitted_params_table(a);
  const std::string fitted = blanks(12) + "deltaY1  " + "    1.000000E-02  (   8.000000E-03" + blanks(5) +
                             "   1.250000E-02 )";
  const std::string fixed = blanks(12) + "   N2    " + "    2.000000E+00  (";
  EXPECT_EQ(out_lines(), (std::vector<std::string>{" ", " FITTED PARAMETER VALUES AND CONFIDENCE LIMITS",
                                                   fitted, fixed}));
  // The log gets the rows alone, without the title.
  EXPECT_EQ(log_lines(), (std::vector<std::string>{fitted, fixed}));
}

TEST_F(FitReports, VarianceBlock) {
  // The figures belong together: 1.2345E-3 times 104 is 0.128388, and 0.0351355 is its root before
  // the multiplication.
  variance_block(a, 1.2345e-3, 104, 0.128388, 0.0351355);
  const std::vector<std::string> lines = {
      " VARIANCE OF FIT          =      1.2345E-03 WITH  104 DEGREES OF FREEDOM",
      " SUM OF RESIDUALS SQUARED =      1.2839E-01",
      " SQUARE ROOT OF VARIANCE  =      3.5136E-02",
  };
  // Only the log closes the block with an empty line.
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"", lines[0], lines[1], lines[2], ""}));
  EXPECT_EQ(out_lines(), (std::vector<std::string>{"", lines[0], lines[1], lines[2]}));
}

TEST_F(FitReports, MatricesBlockShowsLowerTrianglesWithContinuationLines) {
  // Eight items fit on a line, so ten rows reach past the break: rows 8, 9 and 10 add a line each,
  // which makes 13 per matrix.
  const int nvar = 10;
  a.fit.nvar = nvar;
  for (int k = 1; k <= nvar; ++k) a.fit.ITEMP(k) = 50 + k;  // " Ln A1" .. " Ln A10"
  for (int r = 1; r <= nvar; ++r)
    for (int c = 1; c <= nvar; ++c) {
      // The diagonal identifies the row, as in 9.00E-02 for row 9.
      a.fit.inv_info_matrix(r, c) = r == c ? 0.01 * r : -0.001;
      a.fit.corr_matrix(r, c) = r == c ? 1.0 : -0.5;
    }
  matrices_block(a, a.params.param_names);
  const auto out = out_lines();
  // Rows 1..7 take one line each; from row 8 on a second line follows (for
  // row 8 only its ten blanks, as the items run out after the first line).
  ASSERT_EQ(out.size(), 4u + 13u + 4u + 13u);
  EXPECT_EQ(out[0], "");
  EXPECT_EQ(out[3], " INVERSE OF INFORMATION MATRIX");
  EXPECT_EQ(out[4], "  Ln A1     1.00E-02");
  EXPECT_EQ(out[5], "  Ln A2    -1.00E-03 2.00E-02");
  EXPECT_EQ(out[12], blanks(10));
  // Each item is nine columns wide, so a minus sign takes up the gap to its neighbour.
  EXPECT_EQ(out[13], "  Ln A9    -1.00E-03-1.00E-03-1.00E-03-1.00E-03-1.00E-03-1.00E-03-1.00E-03-1.00E-03");
  EXPECT_EQ(out[14], blanks(10) + " 9.00E-02");
  EXPECT_EQ(out[16], blanks(10) + "-1.00E-03 1.00E-01");
  EXPECT_EQ(out[20], " CORRELATION MATRIX");
  EXPECT_EQ(out[21], "  Ln A1     1.00000");
  EXPECT_EQ(out[22], "  Ln A2    -0.50000 1.00000");
  // The second triangle starts at index 21, and row 10 ends 12 lines later.
  EXPECT_EQ(out[33], blanks(10) + "-0.50000 1.00000");
}

TEST_F(FitReports, ConvergenceAssumedBlock) {
  convergence_assumed_block(a, 1e-5);
  // The rule is 71 stars in the output file but 70 in the log.
  const std::string stars71 = " " + std::string(71, '*');
  const std::string stars70 = " " + std::string(70, '*');
  const std::string cause = " CONVERGENCE ASSUMED BECAUSE FRACTIONAL CHANGE IN VARIANCE";
  const std::string value = " WAS LESS THAN   1.00E-05";
  EXPECT_EQ(out_lines(),
            (std::vector<std::string>{stars71, "", "", " WARNING", "", cause, value, "", "", stars71}));
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"", stars70, "", " WARNING", "", cause, value, "", stars70}));
}

TEST_F(FitReports, StatisticLineNamesTheChosenFactor) {
  statistic_line(a, 1, 1.2344);
  statistic_line(a, 2, 12.5);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{" 1 + (Nparm/NDF)*F(Nparm,NDF,1-P) =   1.234", "",
                                                   " F(NDF,NDF,1-P) =  12.500", ""}));
}

TEST_F(FitReports, ResidualPlotHeadingEveryThirdSetStartsFurtherDown) {
  // Set 2 is preceded by three empty lines, set 3 by a line with one blank and five empty ones.
  residual_plots_heading(a, 2);
  residual_plots_heading(a, 3);
  EXPECT_EQ(out_lines(), (std::vector<std::string>{"", "", "", " PLOTS OF RESIDUALS AGAINST INDEPENDENT VARIABLE  2",
                                                   " ", "", "", "", "", "",
                                                   " PLOTS OF RESIDUALS AGAINST INDEPENDENT VARIABLE  3"}));
}

}  // namespace
}  // namespace tolv::test
