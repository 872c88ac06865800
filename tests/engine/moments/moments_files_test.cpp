// The moments and concentration files as whole texts, what `moments` hands
// back, and the notes it leaves in the output file and the fit log.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/moments/analysis_builder.h"
#include "engine/support/engine_test_support.h"
#include "tolvcalc.h"

namespace tolv::test {
namespace {

// Engine slots counted from 1, as Params::set takes them. Slots 51, 52 and 53, used below as plain
// numbers, hold Ln A of sets 1 to 3.
constexpr int kSigma = 301, kN2 = 302, kB = 306, kLnK2 = 101;

// Flag -1 asks for the moments file and 0 for the concentration file. The result starts at 99, a
// value no test expects, so a call that leaves it unset cannot pass for success.
int32_t call_moments(int32_t flag, const std::string& file) {
  NameField name = name_field(file);
  int32_t result = 99;
  moments(&flag, &result, name.data());
  return result;
}

// Lines recorded from the list can end in padding blanks, which would spoil a comparison with the
// plain message text.
std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::vector<std::string> tail(const std::vector<std::string>& lines, std::size_t n) {
  // A file with fewer than N lines is returned whole; without the minimum the start iterator would
  // lie before the beginning.
  return {lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end()};
}

// One set of two points, monomer and dimer, B = 0.
void one_set_analysis() {
  // The first XI, 6.0, becomes the reference position, where the monomer is exp(Ln A) = 0.2 and
  // the dimer 10 * 0.2^2 = 0.4. With B = 0 the measured 0.5 has no influence, so the files show
  // the model's total of 0.6.
  hand_over({{"data/run1.dat", {{6.0, 0.5}, {6.5, 0.5}}}});
  check_init();
  Params()
      .set(kSigma, 1.5)
      .set(kN2, 2.0)
      .set(kLnK2, std::log(10.0))
      .set(kB, 0.0)
      .set(51, std::log(0.2))
      .send();
}

TEST(MomentsFiles, MomentsFileLayout) {
  ScratchDir dir;
  const auto out = start_engine(dir);
  one_set_analysis();
  // Must outlive the call to moments, which takes the stamp. The clock's 459 milliseconds appear
  // as .45, cut off and not rounded.
  FixedClock clock;
  ASSERT_EQ(call_moments(-1, "mom.txt"), 0);

  // The first row follows from monomer 0.2 and dimer 0.4. sig_N = 1.5 * 0.6 / (0.2 + 0.4/2) =
  // 2.25, sig_W = 1.5 * (0.2 + 2 * 0.4) / 0.6 = 2.5 and sig_Z = 1.5 * (0.2 + 4 * 0.4) / (0.2 + 2 *
  // 0.4) = 2.7. The gradient is 0.6 * 2.5 = 1.5, and dividing by a factor of 1 leaves the M
  // columns equal to the sig columns.
  const std::vector<std::string> expected = {
      "",
      " 09:05:07.45 On 03/04/2001   ",
      "  The output file is  : " + out.string(),
      "  and input file is : data/run1.dat",
      "  ",
      "",
      "",
      " Moments calculated from the following parameters:",
      " deltaY1        0.000000E+00",
      "  Ln A1        -1.609438E+00",
      " LnK2(1)        2.302585E+00",
      " LnK3(1)       -9.999990E+03",
      " LnK4(1)       -9.999990E+03",
      " LnK5(1)       -9.999990E+03",
      "  sigma1        1.500000E+00",
      "    N2          2.000000E+00",
      "    N3          3.000000E+00",
      "    N4          4.000000E+00",
      "    N5          6.000000E+00",
      "    B           0.000000E+00",
      "",
      "",
      " Factor used to divide SIGMAs: 1.000000E+00",
      " Position fringe sig_N  sig_W  sig_Z  concen   norm gradient M_N      M_W      M_Z ",
      " ------------------------------------------------------------------------------",
      "  Data set   1  from input file: data/run1.dat",
      " ------------------------------------------------------------------------------",
      "  6.0000E+00  6.0000E-01  2.250E+00  2.500E+00  2.700E+00  6.000E-01  1.500E+00  2.250E+00"
      "  2.500E+00  2.700E+00",
      "  6.5000E+00  2.2161E+00  2.519E+00  2.713E+00  2.842E+00  2.216E+00  6.013E+00  2.519E+00"
      "  2.713E+00  2.842E+00",
  };
  EXPECT_EQ(read_lines(dir.file("mom.txt")), expected);

  // The output file and the fit log note which file was written.
  const std::vector<std::string> note = {"  ", "", " 09:05:07.45 On 03/04/2001   ",
                                         "  MOMENT file generated with fn:mom.txt"};
  EXPECT_EQ(tail(read_lines(out), 4), note);
}

TEST(MomentsFiles, ConcentrationFileLayoutForSeveralSets) {
  ScratchDir dir;
  const auto out = start_engine(dir);
  // Three sets bring out each form of the header's list of input files: the first name, a
  // continuation line and the closing "and". The second point of set 3 is the only one away from
  // its reference position.
  hand_over(
      {{"a.dat", {{6.0, 0.5}}}, {"b.dat", {{6.2, 0.5}}}, {"c.dat", {{6.4, 0.5}, {6.6, 0.5}}}});
  check_init();
  // Ln K2 is sent once, in the first set's slot, and serves all three sets as a common constant;
  // hence the single LnK2(1) line in the header.
  Params()
      .set(kSigma, 1.0)
      .set(kN2, 2.0)
      .set(kLnK2, std::log(10.0))
      .set(kB, 0.0)
      .set(51, std::log(0.1))
      .set(52, std::log(0.2))
      .set(53, std::log(0.3))
      .send();
  // Taken after the setup calls, so that whatever they log is already included and any difference
  // later comes from moments alone.
  const std::string log_before = read_file(out);
  FixedClock clock;
  ASSERT_EQ(call_moments(0, "conc.txt"), 0);

  // For set 3 at 6.4 the monomer is 0.3 and the dimer 10 * 0.3^2 = 0.9, together 1.2. At 6.6 the
  // monomer grows by exp(0.2) to 0.366421, the dimer by exp(0.4) to 1.34264.
  const std::vector<std::string> expected = {
      "",
      " 09:05:07.45 On 03/04/2001   ",
      "  The output file is  : " + out.string(),
      "  and input files are : a.dat",
      "                        b.dat",
      "                  and : c.dat",
      "  ",
      "",
      "",
      " Concentration distributions calculated from the following parameters:",
      " deltaY1        0.000000E+00",
      " deltaY2        0.000000E+00",
      " deltaY3        0.000000E+00",
      "  Ln A1        -2.302585E+00",
      "  Ln A2        -1.609438E+00",
      "  Ln A3        -1.203973E+00",
      " LnK2(1)        2.302585E+00",
      " LnK3(1)       -9.999990E+03",
      " LnK4(1)       -9.999990E+03",
      " LnK5(1)       -9.999990E+03",
      "  sigma1        1.000000E+00",
      "    N2          2.000000E+00",
      "    N3          3.000000E+00",
      "    N4          4.000000E+00",
      "    N5          6.000000E+00",
      "    B           0.000000E+00",
      "    Position     Ctot  weight     C1        C2        C3        C4        C5",
      " ------------------------------------------------------------------------------",
      "  Data set   1  corresponding to the input file: a.dat",
      " ------------------------------------------------------------------------------",
      "     6.00000  2.00000000E-01 1.0   1.00000E-01  1.00000E-01  0.00000E+00  0.00000E+00  "
      "0.00000E+00",
      " ------------------------------------------------------------------------------",
      "  Data set   2  corresponding to the input file: b.dat",
      " ------------------------------------------------------------------------------",
      "     6.20000  6.00000000E-01 1.0   2.00000E-01  4.00000E-01  0.00000E+00  0.00000E+00  "
      "0.00000E+00",
      " ------------------------------------------------------------------------------",
      "  Data set   3  corresponding to the input file: c.dat",
      " ------------------------------------------------------------------------------",
      "     6.40000  1.20000000E+00 1.0   3.00000E-01  9.00000E-01  0.00000E+00  0.00000E+00  "
      "0.00000E+00",
      "     6.60000  1.70906306E+00 1.0   3.66421E-01  1.34264E+00  0.00000E+00  0.00000E+00  "
      "0.00000E+00",
  };
  EXPECT_EQ(read_lines(dir.file("conc.txt")), expected);
  EXPECT_EQ(read_file(out), log_before) << "the concentration file leaves no note";
}

TEST(MomentsFiles, MomentsBeforeTheReferencePositionsWriteNothing) {
  ScratchDir dir;
  const auto out = start_engine(dir);
  RecordingList list;
  list.attach();
  hand_over({{"a.dat", {{6.0, 0.5}, {6.5, 0.6}}}});  // no check_init yet
  const std::string log_before = read_file(out);
  list.clear();

  // Missing reference positions give -1, distinct from the 1 of a file that cannot be written. The
  // refusal is silent: no file, no log line, no list line.
  EXPECT_EQ(call_moments(-1, "mom.txt"), -1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("mom.txt")));
  EXPECT_EQ(read_file(out), log_before);
  EXPECT_TRUE(list.lines().empty());
}

TEST(MomentsFiles, AFileThatCannotBeCreatedIsReportedNotPassedOver) {
  ScratchDir dir;
  const auto out = start_engine(dir);
  RecordingList list;
  list.attach();
  one_set_analysis();
  list.clear();

  for (int32_t flag : {-1, 0}) {
    SCOPED_TRACE(flag);
    // The folder does not exist, so creating the file fails for either kind. The message has to
    // reach both the output file and the list.
    EXPECT_EQ(call_moments(flag, "no/such/folder/m.txt"), 1);
    EXPECT_EQ(read_lines(out).back(), "  ERROR in creating results file: no/such/folder/m.txt");
    ASSERT_GE(list.lines().size(), 2u);
    EXPECT_EQ(trimmed(list.lines().back()),
              "  ERROR in creating results file: no/such/folder/m.txt");
  }
}

TEST(MomentsFiles, ASecondCallReplacesTheFile) {
  ScratchDir dir;
  start_engine(dir);
  one_set_analysis();
  // The old content is longer than the new file, so a write that did not truncate first would
  // leave a run of x behind the last row.
  write_file(dir.file("mom.txt"), std::string(5000, 'x') + "\n");
  ASSERT_EQ(call_moments(-1, "mom.txt"), 0);
  const auto lines = read_lines(dir.file("mom.txt"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().substr(0, 12), "  6.5000E+00");
  EXPECT_EQ(read_file(dir.file("mom.txt")).find('x'), std::string::npos);
}

}  // namespace
}  // namespace tolv::test

namespace tolv::test {
namespace {

// A full disk cuts a results file off mid-number; the graphs must never take
// such a file for a whole one.
TEST(MomentsFiles, AFileCutOffByAFullDiskIsRemovedAndReported) {
  ScratchDir dir;
  const auto out = start_engine(dir);
  RecordingList list;
  list.attach();
  std::vector<std::pair<double, double>> points;
  // Enough rows to overrun the limit for both kinds: about 113 bytes each in the moments file and
  // 99 in the concentration file, so some 45,000 and 40,000 bytes against 8192.
  for (int i = 0; i < 400; ++i) points.emplace_back(6.0 + 0.002 * i, 0.5);
  hand_over({{"data/run1.dat", points}});
  check_init();
  Params().set(kSigma, 1.5).set(kN2, 2.0).set(kLnK2, std::log(10.0)).set(51, std::log(0.2)).send();
  list.clear();

  for (int32_t flag : {-1, 0}) {
    SCOPED_TRACE(flag);
    int32_t result = 0;
    {
      FileSizeLimit full_disk(8192);
      // The output file has to take the error note while the limit holds, so it must start well
      // below 8192 bytes; under 6000 leaves more than 2000 for it.
      ASSERT_LT(std::filesystem::file_size(out), 6000u);
      result = call_moments(flag, "m.txt");
    }
    EXPECT_EQ(result, 1);
    // Both passes use the same name, so the partial file of the first must be gone before the
    // second begins.
    EXPECT_FALSE(std::filesystem::exists(dir.file("m.txt")));
    EXPECT_EQ(read_lines(out).back(), "  ERROR in writing results file (removed): m.txt");
    EXPECT_EQ(trimmed(list.lines().back()), "  ERROR in writing results file (removed): m.txt");
    // The moments file is not announced as written.
    EXPECT_EQ(read_file(out).find("MOMENT file generated"), std::string::npos);
  }
}

}  // namespace
}  // namespace tolv::test
