// The skip rules and the number syntax of one data-file line.
#include <gtest/gtest.h>

#include <string>

#include "engine/support/case_names.h"
#include "reader/data_line.h"

namespace tolv {
namespace {

using V = LineVerdict;

// A row that expects a skip leaves x and y at 0.0, because the test compares them for Point only.
struct LineCase {
  std::string text;
  LineVerdict verdict;
  double x = 0.0;
  double y = 0.0;
};

// Each call fills a fresh window, since examine_line may shift the text inside the window it is
// given and a reused one would carry that into the next case.
DataLine examine(const std::string& text) {
  LineWindow w;
  w.assign(text);
  return examine_line(w);
}

class SkipRules : public ::testing::TestWithParam<LineCase> {};

// The names become part of the test names through verdict_name. A value outside the enumerators
// listed here falls through the switch to "Unknown".
const char* verdict_text(LineVerdict v) {
  switch (v) {
    case V::TooShort: return "TooShort";
    case V::Comment: return "Comment";
    case V::NotANumber: return "NotANumber";
    case V::TooFewNumbers: return "TooFewNumbers";
    case V::NegativeWeight: return "NegativeWeight";
    case V::NonPositiveX: return "NonPositiveX";
    case V::Point: return "Point";
  }
  return "Unknown";
}

// Each line by its verdict and its place in the table.
std::string verdict_name(const ::testing::TestParamInfo<LineCase>& info) {
  // Many rows share a verdict, so the index is what keeps the names unique within the suite: the
  // first row becomes "Point_0", the second "TooShort_1".
  return test::case_name(verdict_text(info.param.verdict), info.index);
}

TEST_P(SkipRules, DecideTheLine) {
  const LineCase& c = GetParam();
  const DataLine line = examine(c.text);
  EXPECT_EQ(line.verdict, c.verdict) << '"' << c.text << '"';
  if (c.verdict == V::Point) {
    EXPECT_DOUBLE_EQ(line.x, c.x);
    EXPECT_DOUBLE_EQ(line.y, c.y);
  }
}

// The length rule turns between eight and nine characters, trailing blanks left out: "21 3 1.5"
// has eight and is TooShort, "12345.678" has nine and gets as far as TooFewNumbers. In the last
// two rows, 130 blanks plus "6.5" fill the 133 characters, so "1.0" is lost, while 124 blanks plus
// the seven characters of "6.5 1.0" end at 131 and both numbers count. Texts with a NUL are built
// with an explicit length, as a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Lines, SkipRules,
    ::testing::Values(
        LineCase{"   6.5000   1.2345", V::Point, 6.5, 1.2345},
        LineCase{"6.1 0.4", V::TooShort},
        LineCase{"6.1 0.4          ", V::TooShort},  // trailing blanks do not count
        LineCase{"  ! 6.1000 0.4000", V::Comment},
        LineCase{"6.1000,0.4000,-1", V::NegativeWeight},
        LineCase{"6.1000 0.4000 0", V::Point, 6.1, 0.4},
        LineCase{"12345.678", V::TooFewNumbers},
        LineCase{"0.0000 1.0000", V::NonPositiveX},
        LineCase{"-6.100 1.0000", V::NonPositiveX},
        LineCase{"-6.100 1.0000 -1", V::NegativeWeight},  // the weight rule comes first
        // Instrument headers: a segment tag is short, a run line starts with a word.
        LineCase{"SegB", V::TooShort},
        LineCase{"R 2 20.0 10000 0003501 3.3160E09 280 32", V::NotANumber},
        LineCase{"Monomer-dimer scan, cell 2", V::NotANumber},
        // Exponents of two to four digits, either letter, signs.
        LineCase{"6.10000  -1.19000E-001", V::Point, 6.1, -0.119},
        LineCase{"6.10000 2.5D+0003", V::Point, 6.1, 2500.0},
        LineCase{"+6.1e0   +.5", V::Point, 6.1, 0.5},
        LineCase{"21 3 1.5", V::TooShort},  // eight characters
        LineCase{"21  3  1.5", V::Point, 21.0, 3.0},
        // Commas and blanks in any mix, values after the third ignored.
        LineCase{"6.1000,0.4000", V::Point, 6.1, 0.4},
        LineCase{"6.1000 , 0.4000 ,", V::Point, 6.1, 0.4},
        LineCase{"6.1000\t0.4000", V::Point, 6.1, 0.4},
        LineCase{"6.1000 0.4000 1.0 junk", V::Point, 6.1, 0.4},
        LineCase{"6.1000 0.4000 junk", V::NotANumber},
        LineCase{"6.1000 0.4000-1", V::NotANumber},
        LineCase{"6.1000 1e999", V::NotANumber},
        LineCase{"6.1000 nan 1", V::NotANumber},
        LineCase{"6.1000 inf", V::NotANumber},
        LineCase{std::string("6.1000\0 0.4000", 14), V::NotANumber},
        LineCase{std::string(20, '\0'), V::NotANumber},
        // Only the first 133 characters count: here they end inside "6.5 1.0".
        LineCase{std::string(130, ' ') + "6.5 1.0", V::TooFewNumbers},
        LineCase{std::string(124, ' ') + "6.5 1.0", V::Point, 6.5, 1.0}),
    verdict_name);

// The length rule runs before the shift to the left, so a line refused as too short keeps its
// leading blanks, while a comment line loses them.
TEST(LineWindow, SkippedLineIsLeftAdjustedFromTheCommentRuleOn) {
  LineWindow w;
  w.assign("   ! a note on the run");
  EXPECT_EQ(examine_line(w).verdict, V::Comment);
  // The note is 19 characters long once its three leading blanks are gone, and blanks fill the
  // window up to 133.
  EXPECT_EQ(w.full(), "! a note on the run" + std::string(133 - 19, ' '));

  LineWindow shorter;
  shorter.assign("   SegB");
  EXPECT_EQ(examine_line(shorter).verdict, V::TooShort);
  // Three blanks, the four letters and one filling blank make the eight characters compared.
  EXPECT_EQ(shorter.full().substr(0, 8), "   SegB ");
}

TEST(LineWindow, KeepsOnlyTheFirst133Characters) {
  LineWindow w;
  w.assign(std::string(10000, 'x'));
  EXPECT_EQ(w.full(), std::string(133, 'x'));
  EXPECT_EQ(w.trimmed_length(), 133u);
}

// The value counts only where is_number is true; refused tokens leave it at 0.0.
struct NumberCase {
  std::string token;
  bool is_number;
  double value = 0.0;
};

class NumberSyntax : public ::testing::TestWithParam<NumberCase> {};

// Each token by what it is, itself and its place in the table.
std::string token_name(const ::testing::TestParamInfo<NumberCase>& info) {
  // The tokens "", "-" and "." all reduce to "refused", so only the index tells them apart:
  // refused_9, refused_10 and refused_11.
  const std::string kind = info.param.is_number ? "number " : "refused ";
  return test::case_name(kind + info.param.token, info.index);
}

TEST_P(NumberSyntax, AcceptsIntegerFixedAndExponentFormsOnly) {
  const NumberCase& c = GetParam();
  const auto v = parse_number(c.token);
  // This has to be an ASSERT: going on after a mismatch could dereference an empty optional below.
  ASSERT_EQ(v.has_value(), c.is_number) << '"' << c.token << '"';
  if (c.is_number) {
    EXPECT_DOUBLE_EQ(*v, c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, NumberSyntax,
    ::testing::Values(NumberCase{"12", true, 12.0}, NumberCase{"-0.5", true, -0.5}, NumberCase{"5.", true, 5.0},
                      NumberCase{".25", true, 0.25}, NumberCase{"+3", true, 3.0},
                      NumberCase{"3.3160E09", true, 3.316e9}, NumberCase{"-1.19000E-001", true, -0.119},
                      NumberCase{"1.5e+0002", true, 150.0}, NumberCase{"2d-2", true, 0.02},
                      NumberCase{"", false}, NumberCase{"-", false}, NumberCase{".", false},
                      NumberCase{"E5", false}, NumberCase{"1E", false}, NumberCase{"1E+", false},
                      NumberCase{"1.2.3", false}, NumberCase{"--1", false}, NumberCase{"0x10", false},
                      NumberCase{"NaN", false}, NumberCase{"Infinity", false}, NumberCase{"1e-400", false},
                      NumberCase{"1,5", false}),
    token_name);

}  // namespace
}  // namespace tolv
