#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "fit/residual_plots.h"
#include "state/analysis.h"

namespace tolv::test {
namespace {

// A point as the fit leaves it: set, concentration, XI and deviation.
struct FittedPoint {
  int set;
  double y;
  double xi;
  double deviation;
};

class ResidualPlot : public ::testing::Test {
 protected:
  void SetUp() override { out_ = start_engine(dir_); }

  // Hands the points over in table order and writes their deviations as a
  // fit would; BASELINES are the sets' DeltaY values.
  void hand_over(const std::vector<FittedPoint>& pts, const std::vector<double>& baselines) {
    PointTables t;
    int32_t n = 0;
    for (const FittedPoint& p : pts) {
      t.points[n] = DataPoint{p.y, 1.0, 0.0, p.xi};
      t.sets[n] = p.set;
      ++n;
    }
    int32_t nds = static_cast<int32_t>(baselines.size());
    std::vector<int32_t> orig(baselines.size());
    for (std::size_t j = 0; j < orig.size(); ++j) orig[j] = static_cast<int32_t>(j + 1);
    setup_data(t.points.data(), t.sets.data(), &n, &nds, orig.data());
    Analysis& a = the_analysis();
    for (int i = 1; i <= n; ++i) a.points.point_data(i).Deviation = pts[static_cast<std::size_t>(i - 1)].deviation;
    for (std::size_t j = 0; j < baselines.size(); ++j) a.params.param_values(int(j) + 1) = baselines[j];
  }

  std::vector<std::string> plot(int j) {
    const std::size_t before = read_lines(out_).size();
    residual_plots(the_analysis(), j);
    std::vector<std::string> lines = read_lines(out_);
    return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()};
  }

  ScratchDir dir_;
  std::filesystem::path out_;
};

const std::string kDots = std::string(10, ' ') + ".         .         .         .         .         .         .";
const std::string kRule = std::string(10, ' ') + std::string(61, '-');
const std::string kNoSpread = " X OR Y INCREMENT .LE. 0.0";

// One grid row: value, the 61 cells given as (column, digit) marks, the
// row total and the bar's star position.
std::string row(const std::string& value, std::vector<std::pair<int, char>> marks, const std::string& total,
                int star) {
  std::string cells(61, ' ');
  for (auto [c, d] : marks) cells[static_cast<std::size_t>(c - 1)] = d;
  std::string bar(17, ' ');
  bar[static_cast<std::size_t>(star - 1)] = '*';
  return " " + value + "!" + cells + "!" + total + "!" + bar;
}

TEST_F(ResidualPlot, GridAgainstXiCapsCellsAtNineAndPutsExtremesInTheLastColumnAndRow) {
  // XI 1..61 and deviations -11..11 make one column per XI unit and one row
  // per two deviation units.  Twelve points share the cell of XI 31, d 0.
  std::vector<FittedPoint> pts = {{1, 5.0, 1.0, -11.0}, {1, 5.0, 11.0, -5.0}};
  for (int k = 0; k < 12; ++k) pts.push_back({1, 5.0, 31.0, 0.0});
  pts.push_back({1, 5.0, 61.0, 11.0});
  pts.push_back({2, 7.0, 100.0, 50.0});  // another set: not in this plot
  hand_over(pts, {0.0, 0.0});

  EXPECT_EQ(plot(1), (std::vector<std::string>{
                         "        1.0E+00   1.1E+01   2.1E+01   3.1E+01   4.1E+01   5.1E+01   6.1E+01",
                         kDots,
                         kRule,
                         row("-1.1E+01", {{1, '1'}}, "  1", 2),
                         row("-9.0E+00", {}, "  0", 1),
                         row("-7.0E+00", {}, "  0", 1),
                         row("-5.0E+00", {{11, '1'}}, "  1", 2),
                         row("-3.0E+00", {}, "  0", 1),
                         row("-1.0E+00", {{31, '9'}}, "  9", 17),
                         row(" 1.0E+00", {}, "  0", 1),
                         row(" 3.0E+00", {}, "  0", 1),
                         row(" 5.0E+00", {}, "  0", 1),
                         row(" 7.0E+00", {}, "  0", 1),
                         row(" 9.0E+00", {}, "  0", 1),
                         row(" 1.1E+01", {{61, '1'}}, "  1", 2),
                         kRule,
                         kDots}));
}

TEST_F(ResidualPlot, AgainstConcentrationTakesEachSetsBaselineOff) {
  // x = Y - DeltaY_j spans 0..60 over both sets; the grid is checked above,
  // here the scale line and that every point landed.
  hand_over({{1, 100.0, 6.0, -1.0}, {1, 160.0, 6.1, 1.0}, {2, -50.0, 6.2, 0.1}, {2, -20.0, 6.3, 0.2}},
            {100.0, -50.0});
  const std::vector<std::string> lines = plot(0);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], " ~      0.0E+00   1.0E+01   2.0E+01   3.0E+01   4.0E+01   5.0E+01   6.0E+01");
  int total = 0;
  for (std::size_t r = 3; r < 15; ++r) total += std::stoi(lines[r].substr(72, 3));
  EXPECT_EQ(total, 4);
  // x = 0, d = -1 in column 1 of row 1; x = 60, d = 1 in column 61 of row
  // 12; set 2's points (x = 0 and 30 once its baseline of -50 is off) in row 7.
  EXPECT_EQ(lines[3].substr(10, 1), "1");
  EXPECT_EQ(lines[14].substr(10 + 60, 1), "1");
  EXPECT_EQ(lines[9].substr(10, 1), "1");
  EXPECT_EQ(lines[9].substr(10 + 30, 1), "1");
}

TEST_F(ResidualPlot, DeviationThatIsNotANumberLandsInTheFirstRow) {
  // A fit whose model broke down at one point leaves its deviation as NaN;
  // the range comes from the other points and the plot is still written.
  hand_over({{1, 5.0, 1.0, -1.0}, {1, 5.0, 2.0, std::nan("")}, {1, 5.0, 61.0, 10.0}}, {0.0});
  const std::vector<std::string> lines = plot(1);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[3], row("-1.0E+00", {{1, '1'}, {2, '1'}}, "  2", 17));
  EXPECT_EQ(lines[14], row(" 1.0E+01", {{61, '1'}}, "  1", 9));
}

struct NoSpreadCase {
  const char* name;
  int j;
  std::vector<std::string> expected;
};

class ResidualPlotWithoutSpread : public ResidualPlot, public ::testing::WithParamInterface<NoSpreadCase> {};

TEST_P(ResidualPlotWithoutSpread, WritesTheIncrementLine) {
  // Equal deviations everywhere; set 2 has one point, set 4 none.
  hand_over({{1, 100.0, 6.0, 0.5},
             {1, 120.0, 6.1, 0.5},
             {1, 140.0, 6.2, 0.5},
             {2, -40.0, 6.3, 0.5},
             {3, 5.0, 6.4, 0.5},
             {3, 6.0, 6.5, 0.5},
             {3, 9.0, 6.6, 0.5},
             {3, 60.0, 6.7, 0.5},
             {3, 7.0, 6.8, 0.5},
             {3, 8.0, 6.9, 0.5}},
            {100.0, -50.0, 0.0, 0.0});
  EXPECT_EQ(plot(GetParam().j), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResidualPlotWithoutSpread,
    ::testing::Values(
        NoSpreadCase{"DeviationConstant", 0,
                     {" ~      0.0E+00   1.0E+01   2.0E+01   3.0E+01   4.0E+01   5.0E+01   6.0E+01", kDots, kRule,
                      kNoSpread}},
        NoSpreadCase{"OnePoint", 2, {kNoSpread}},
        NoSpreadCase{"NoPoint", 4, {kNoSpread}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolv::test
