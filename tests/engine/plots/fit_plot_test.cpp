// Fit plots through pc_plot: data with fitted curves, deviations with their
// zero line, scaling, offsets, titles, and the refusal to overwrite a plot
// file that has not been shown yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/plots/plot_test_support.h"
#include "plots/axis_rounding.h"
#include "plots/plot_buffers.h"
#include "plots/plot_file_name.h"

namespace tolv::test {
namespace {

struct Point {
  double xi, conc, dev;
};

struct Record {
  double x, y, z;
  int code;
};

Record parse_record(const std::string& line) {
  Record r{};
  EXPECT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf %d", &r.x, &r.y, &r.z, &r.code), 4) << line;
  return r;
}

std::vector<Record> point_records(const std::vector<std::string>& lines) {
  std::vector<Record> records;
  for (std::size_t i = 5; i < lines.size(); ++i) records.push_back(parse_record(lines[i]));
  return records;
}

int count_code(const std::vector<Record>& records, int code) {
  return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const Record& r) { return r.code == code; }));
}

class FitPlotTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    Analysis& an = a();
    an.points.npts = 0;
    an.files.nds = 0;
    an.fit.fit_done = false;
    FitPlotBuffer& fp = an.plots.fit_plot_buffer;
    fp.kind_conc_xi = fp.kind_dev_xi = fp.kind_dev_conc = false;
    fp.draw_fit_curves = false;
    int32_t no_unit = 0;
    set_units(&no_unit);
    int32_t off = 0;
    change_var_off(&off);
    int32_t keep = 0;
    set_saveplot(&keep);
  }

  // A working data set whose model is DeltaY + exp(LnA + (XI - X0)): sigma 1,
  // B 0, and the association constants absent (their defaults).
  void add_set(std::initializer_list<Point> points, double delta_y = 0.0, double ln_a = 0.0) {
    Analysis& an = a();
    const int j = ++an.files.nds;
    for (const Point& p : points) {
      const int ip = ++an.points.npts;
      an.points.point_data(ip) = DataPoint{p.conc, 1.0, p.dev, p.xi};
      an.points.point_set(ip) = j;
    }
    an.points.fit_first_point = 1;
    an.points.fit_last_point = an.points.npts;
    an.sets.X0(j) = points.begin()->xi;
    an.params.param_values(slot_of(1, j)) = delta_y;
    an.params.param_values(slot_of(2, j)) = ln_a;
    an.sets.ref_positions_done = true;
  }

  // Set 1: exp(XI - 6); set 2: 0.1 + 2 exp(XI - 6.2), which leaves the
  // clipping range 0.5 .. 3 of the data at XI = 6.5716.
  void add_two_sets() {
    add_set({{6.0, 1.0, 0.01}, {6.5, 1.6, -0.02}, {7.0, 2.7, 0.03}});
    add_set({{6.2, 2.1, 0.0}, {6.6, 2.5, -0.015}, {7.0, 2.9, 0.025}}, 0.1, std::log(2.0));
  }

  void fitted() { a().fit.fit_done = true; }

  int32_t plot(int32_t kind, int32_t ds = -1) {
    pc_plot(&kind, &ds);
    return kind;
  }

  std::string curve_plot_after_fit(int32_t discard) {
    if (a().files.nds == 0) add_two_sets();
    fitted();
    set_plot_list({1, 2});
    set_saveplot(&discard);
    plot(1);
    return read_file(plot_path());
  }
};

TEST_F(FitPlotTest, ConcentrationPlotWithFittedCurves) {
  curve_plot_after_fit(0);
  const std::vector<std::string> lines = plot_lines();
  ASSERT_EQ(lines.size(), 5u + 306u);
  const std::vector<std::string> head = {
      " Outfile: out.log",
      subtitle_record("CONC vs XI (R^2/2) : All Data Sets"),
      " XI = R^2/2 (cm^2)",
      " CONC",
      "             306",
      "     6.00000        1.00000        0.00000         1",
      "     6.50000        1.60000        0.00000         1",
      "     7.00000        2.70000        0.00000         1",
      "     6.20000        2.10000        0.00000         2",
      "     6.60000        2.50000        0.00000         2",
      "     7.00000        2.90000        0.00000         2",
      "     6.00000        1.00000        0.00000       -58",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 12), head);
  // 150 even steps over each set's own XI range: exp(1/149) at the second.
  EXPECT_EQ(lines[12], "     6.00671        1.00673        0.00000       -57");
  EXPECT_EQ(lines[160], "     7.00000        2.71828        0.00000       -57");  // set 1 ends at e
  EXPECT_EQ(lines[161], "     6.20000        2.10000        0.00000       -58");
  // The last position inside the range and the first one above it.
  EXPECT_EQ(lines[230], "     6.57047        2.99683        0.00000       -57");
  EXPECT_EQ(lines[231], "     6.57584       0.500000        0.00000       -56");
  // Set 2's curve leaves the range 0.5 .. 3 after 70 positions: the rest are
  // gaps, kept inside the plot at the range's lower end.
  EXPECT_EQ(lines[310], "     7.00000       0.500000        0.00000       -56");
  const std::vector<Record> records = point_records(lines);
  EXPECT_EQ(count_code(records, -58), 2);
  EXPECT_EQ(count_code(records, -56), 80);
  EXPECT_EQ(count_code(records, -57), 300 - 2 - 80);
  for (std::size_t k = 156; k < records.size(); ++k) {
    if (records[k].code != -56) continue;
    EXPECT_EQ(records[k].y, 0.5);
    EXPECT_GT(records[k].x, 6.57);
  }
  expect_crlf_lines();
  EXPECT_EQ(log().front().substr(0, 52), "     PLOTTING  CONCENTRATION vs INDEPENDENT VARIABLE");
}

// A curve whose first position is a gap still starts with the move, and its
// gap records lie inside the plot: at their own XI and the clipping range's
// lower end.  Both kinds of gap: the curve above the range, and no model value
// (the reference positions are not set, so the solver refuses).
TEST_F(FitPlotTest, CurveStartingWithAGapStaysInsideThePlot) {
  for (const bool model_fails : {false, true}) {
    SCOPED_TRACE(model_fails ? "no model value" : "above the range");
    a().points.npts = 0;
    a().files.nds = 0;
    add_set({{6.0, 1.0, 0.0}, {6.5, 1.1, 0.0}, {7.0, 1.2, 0.0}}, 0.0, std::log(2.0));  // model 2 .. 5.4
    a().sets.ref_positions_done = !model_fails;
    fitted();
    set_plot_list({1});
    plot(1);
    const std::vector<Record> r = point_records(plot_lines());
    ASSERT_EQ(r.size(), 3u + 150u);
    const double ylo = axis_ticks(1.0, static_cast<float>(1.2)).lo;
    EXPECT_EQ(r[3].code, -58);
    EXPECT_NEAR(r[3].x, 6.0, 1e-6);
    EXPECT_NEAR(r[3].y, ylo, 1e-6);
    EXPECT_EQ(count_code(r, -56), 149);
    EXPECT_NEAR(r[152].x, 7.0, 1e-5);
    EXPECT_NEAR(r[152].y, ylo, 1e-6);
    remove_plot();
  }
}

TEST_F(FitPlotTest, DiscardModeMarksOnlyTheTitleRecord) {
  const std::string kept = curve_plot_after_fit(0);
  remove_plot();
  const std::string discarded = curve_plot_after_fit(-1);
  const std::string title = " Outfile: out.log" + std::string(63, ' ') + "!\r\n";
  ASSERT_EQ(title.size(), 83u);
  EXPECT_EQ(discarded.substr(0, title.size()), title);
  const std::string kept_title = " Outfile: out.log\r\n";
  EXPECT_EQ(discarded.substr(title.size()), kept.substr(kept_title.size()));
}

TEST_F(FitPlotTest, DeviationPlotEndsWithItsZeroLine) {
  add_two_sets();
  fitted();
  int32_t fringe = 1;
  set_units(&fringe);
  set_plot_list({2});
  plot(2);
  const std::vector<std::string> expected = {
      " Outfile: out.log",
      subtitle_record("DEVs vs XI (R^2/2) : Data Set # 2"),
      " XI = R^2/2 (cm^2)",
      " DEV (FRINGE)",
      "               5",
      "     6.20000        0.00000        0.00000         2",
      "     6.60000      -1.500000E-02    0.00000         2",
      "     7.00000       2.500000E-02    0.00000         2",
      "     6.20000        0.00000        0.00000       -58",
      "     7.00000        0.00000        0.00000       -57",
  };
  EXPECT_EQ(plot_lines(), expected);
  EXPECT_EQ(log().front().substr(0, 48), "     PLOTTING DEVIATIONS vs INDEPENDENT VARIABLE");
}

TEST_F(FitPlotTest, DeviationsAgainstScaledConcentrationSpanTheScaledRange) {
  add_two_sets();
  fitted();
  a().sets.conc_factors(2) = 2.0;
  int32_t scdev = 0, scconc = 1;
  setscplot(&scdev, &scconc);
  int32_t au = 2;
  set_units(&au);
  set_plot_list({2});
  plot(3);
  const std::vector<std::string> lines = plot_lines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[1], subtitle_record("DEVs vs CONC : Data Set # 2"));
  EXPECT_EQ(lines[2], " CONC (scaled)");
  EXPECT_EQ(lines[3], " DEV (AU)");
  EXPECT_EQ(lines[5], "     4.20000        0.00000        0.00000         2");
  EXPECT_EQ(lines[8], "     4.20000        0.00000        0.00000       -58");
  EXPECT_EQ(lines[9], "     5.80000        0.00000        0.00000       -57");
}

TEST_F(FitPlotTest, ScaledDeviationsUseEachSetsFactor) {
  add_two_sets();
  fitted();
  a().sets.conc_factors(1) = 10.0;
  a().sets.conc_factors(2) = 100.0;
  int32_t scdev = 1, scconc = 0;
  setscplot(&scdev, &scconc);
  set_plot_list({1, 2});
  plot(2);
  const std::vector<std::string> lines = plot_lines();
  EXPECT_EQ(lines[3], " DEV (scaled)");
  const std::vector<Record> r = point_records(lines);
  ASSERT_EQ(r.size(), 8u);
  EXPECT_NEAR(r[0].y, 0.1, 1e-6);   // set 1: 0.01 x 10
  EXPECT_NEAR(r[4].y, -1.5, 1e-6);  // set 2: -0.015 x 100
}

// Each plotted set's points and fitted curve are scaled by that set's own
// factor: set 3's curve is the second curve of the plot.
TEST_F(FitPlotTest, ConcentrationScalingFollowsEachSetAndItsCurve) {
  add_set({{6.0, 1.0, 0.0}, {6.5, 1.6, 0.0}, {7.0, 2.7, 0.0}});
  add_set({{6.0, 5.0, 0.0}, {7.0, 6.0, 0.0}});
  add_set({{6.1, 1.2, 0.0}, {6.8, 2.2, 0.0}}, 0.0, std::log(1.2));
  fitted();
  a().sets.conc_factors(1) = 2.0;
  a().sets.conc_factors(2) = 7.0;
  a().sets.conc_factors(3) = 0.5;
  int32_t scdev = 0, scconc = 1;
  setscplot(&scdev, &scconc);
  set_plot_list({1, 3});
  plot(1);
  const std::vector<std::string> lines = plot_lines();
  ASSERT_EQ(lines.size(), 5u + 5u + 300u);
  EXPECT_EQ(lines[1], subtitle_record("CONC vs XI (R^2/2) : Data Sets # 1 and  3"));
  EXPECT_EQ(lines[3], " CONC (scaled)");
  const std::vector<Record> r = point_records(lines);
  const double expected_data[] = {2.0, 3.2, 5.4, 0.6, 1.1};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(r[k].y, expected_data[k], 1e-5) << "entry " << k + 1;
  EXPECT_EQ(r[5].code, -58);
  EXPECT_NEAR(r[5].y, 2.0, 1e-5);                      // set 1's curve at XI 6: 1 x 2
  EXPECT_NEAR(r[154].y, 2.0 * std::exp(1.0), 1e-4);    // and at XI 7
  EXPECT_EQ(r[155].code, -58);
  EXPECT_NEAR(r[155].y, 0.6, 1e-5);                    // set 3's at XI 6.1: 1.2 x 0.5
  EXPECT_NEAR(r[304].y, 0.5 * 1.2 * std::exp(0.7), 1e-4);
  EXPECT_EQ(count_code(r, -56), 0);
}

TEST_F(FitPlotTest, OffsetConcentrationsAndCurvesButNeverDeviations) {
  add_two_sets();
  fitted();
  int32_t on = 1;
  change_var_off(&on);
  set_plot_list({2});
  plot(1);
  std::vector<Record> r = point_records(plot_lines());
  ASSERT_EQ(r.size(), 3u + 150u);
  EXPECT_NEAR(r[0].y, 2.0, 1e-6);
  EXPECT_NEAR(r[2].y, 2.8, 1e-6);
  EXPECT_NEAR(r[3].y, 2.0, 1e-5);  // the curve at XI 6.2 without DeltaY 0.1
  remove_plot();
  plot(2);
  r = point_records(plot_lines());
  EXPECT_NEAR(r[1].y, -0.015, 1e-8);
  remove_plot();
  // Against the concentration, the concentration axis is offset as well.
  plot(3);
  r = point_records(plot_lines());
  ASSERT_EQ(r.size(), 3u + 2u);
  EXPECT_NEAR(r[0].x, 2.0, 1e-6);
  EXPECT_NEAR(r[1].y, -0.015, 1e-8);
  EXPECT_NEAR(r[3].x, 2.0, 1e-6);  // the zero line spans the offset range
  EXPECT_NEAR(r[4].x, 2.8, 1e-6);
}

// One data set being shown alone: every working point is stored as curve 1,
// the curve of that set spans all of them, and both are scaled by its factor.
TEST_F(FitPlotTest, SingleSetPlotScalesItsPointsAndCurveByThatSet) {
  add_two_sets();
  fitted();
  a().sets.conc_factors(1) = 10.0;
  a().sets.conc_factors(2) = 3.0;
  int32_t scdev = 0, scconc = 1;
  setscplot(&scdev, &scconc);
  set_plot_list({2});
  plot(1, 2);
  const std::vector<std::string> lines = plot_lines();
  EXPECT_EQ(lines.at(1), subtitle_record("CONC vs XI (R^2/2) : Data Set # 2"));
  const std::vector<Record> r = point_records(lines);
  ASSERT_EQ(r.size(), 6u + 150u);
  EXPECT_EQ(count_code(r, 1), 6);
  const double scaled_data[] = {3.0, 4.8, 8.1, 6.3, 7.5, 8.7};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(r[k].y, scaled_data[k], 1e-5) << "entry " << k + 1;
  EXPECT_EQ(r[6].code, -58);
  EXPECT_NEAR(r[6].x, 6.0, 1e-6);  // from the smallest XI of all points
  EXPECT_NEAR(r[6].y, 3.0 * (0.1 + 2.0 * std::exp(-0.2)), 1e-4);
  EXPECT_NEAR(r[155].x, 7.0, 1e-5);
  EXPECT_EQ(r[155].code, -56);  // 0.1 + 2 exp(0.8) lies above the data's range
}

// Each fitted curve spans the XI range of its own set's points; a listed set
// without working points gets no curve rather than another set's range.
TEST_F(FitPlotTest, ListedSetWithoutPointsGetsNoCurve) {
  add_set({{6.0, 1.0, 0.0}, {6.5, 1.6, 0.0}, {7.0, 2.7, 0.0}});
  ++a().files.nds;  // set 2: no points
  a().sets.X0(2) = 6.0;
  add_set({{6.2, 2.1, 0.0}, {6.6, 2.5, 0.0}, {6.9, 2.9, 0.0}}, 0.1, std::log(2.0));
  fitted();
  set_plot_list({1, 2, 3});
  plot(1);
  const std::vector<Record> r = point_records(plot_lines());
  ASSERT_EQ(r.size(), 6u + 300u);
  EXPECT_EQ(count_code(r, -58), 2);
  EXPECT_EQ(r[156].code, -58);
  EXPECT_NEAR(r[156].x, 6.2, 1e-6);  // set 3's curve from its first XI
  EXPECT_NEAR(r[305].x, 6.9, 1e-5);  // to its last
}

// The curve ranges of an earlier plot do not carry over: an editing plot
// after a curve plot scales every point once, even where the earlier curve's
// entries lay.
TEST_F(FitPlotTest, EditingPlotAfterACurvePlotScalesEachPointOnce) {
  add_two_sets();
  fitted();
  a().sets.conc_factors(1) = 2.0;
  int32_t scdev = 0, scconc = 1;
  setscplot(&scdev, &scconc);
  set_plot_list({1});
  plot(1);  // set 1's curve takes entries 4 .. 153
  ASSERT_EQ(point_records(plot_lines()).size(), 3u + 150u);
  remove_plot();
  plot(4, 1);
  const std::vector<Record> r = point_records(plot_lines());
  ASSERT_EQ(r.size(), 6u);
  const double scaled[] = {2.0, 3.2, 5.4, 4.2, 5.0, 5.8};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(r[k].y, scaled[k], 1e-5) << "entry " << k + 1;
}

// What the data leave of the buffer decides whether curves and the zero line
// still fit: three entries per curve at least, two for the zero line.
TEST_F(FitPlotTest, FullBufferLeavesOutCurvesAndZeroLine) {
  const struct {
    int32_t kind;
    int points;
    int32_t count;         // records in the plot file
    int last_code;         // of the last record
    bool short_curve_log;  // the two lines about fewer curve points
  } cases[] = {
      {2, 102397, 102399, -57, false},
      {2, 102398, 102398, 1, false},
      {1, 102397, 102400, -57, true},
      {1, 102398, 102398, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.points << " points");
    Analysis& an = a();
    an.points.npts = 0;
    an.files.nds = 1;
    for (int k = 0; k < c.points; ++k) {
      const double xi = 6.0 + 1e-5 * k;
      an.points.point_data(k + 1) = DataPoint{std::exp(xi - 6.0), 1.0, 0.001, xi};
      an.points.point_set(k + 1) = 1;
    }
    an.points.npts = c.points;
    an.points.fit_first_point = 1;
    an.points.fit_last_point = c.points;
    an.sets.X0(1) = 6.0;
    an.params.param_values(slot_of(1, 1)) = 0.0;
    an.params.param_values(slot_of(2, 1)) = 0.0;
    an.sets.ref_positions_done = true;
    fitted();
    set_plot_list({1});
    list_.clear();
    plot(c.kind);

    const std::vector<std::string> lines = plot_lines();
    ASSERT_EQ(lines.size(), 5u + static_cast<std::size_t>(c.count));
    EXPECT_EQ(parse_record(lines.back()).code, c.last_code);
    if (c.short_curve_log) {
      ASSERT_EQ(log().size(), 3u);
      std::string first = " Plotting curves with fewer points than usual!!";
      std::string second = " Using only   3 points/curve instead of 150";
      first.resize(159, ' ');
      second.resize(159, ' ');
      EXPECT_EQ(log()[1], first);
      EXPECT_EQ(log()[2], second);
      EXPECT_EQ(parse_record(lines[lines.size() - 3]).code, -58);
    } else {
      EXPECT_EQ(log().size(), 1u);  // the PLOTTING line only
    }
    remove_plot();
  }
}

TEST_F(FitPlotTest, SubtitleNamesThePlottedSets) {
  for (int j = 1; j <= 25; ++j) add_set({{6.0, 1.0, 0.0}, {7.0, 2.0, 0.0}});
  const struct {
    std::vector<int32_t> list;
    int nds;
    std::string subtitle;
  } cases[] = {
      {{2, 5}, 9, "CONC vs XI (R^2/2) : Data Sets # 2 and  5"},
      {{1, 3, 7}, 9, "CONC vs XI (R^2/2) : Data Sets # 1, 3 and  7"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, "CONC vs XI (R^2/2) : All Data Sets"},
      {{4}, 9, "CONC vs XI (R^2/2) : Data Set # 4"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 25,
       "CONC vs XI (R^2/2) : Data Sets # 1, 2, 3, 4, 5, 6, 7, 8, 9,10,11,12,13,14,15,16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subtitle);
    a().files.nds = c.nds;
    std::vector<int32_t> list(TOLV_PLOT_LIST, 0);
    list[0] = static_cast<int32_t>(c.list.size());
    std::copy(c.list.begin(), c.list.end(), list.begin() + 1);
    put_plotlist(list.data());
    plot(1);
    ASSERT_TRUE(plot_written());
    EXPECT_EQ(plot_lines().at(1), subtitle_record(c.subtitle));
    remove_plot();
  }
}

// 100 000 points leave 2 400 entries: 120 per curve for 20 sets.
TEST_F(FitPlotTest, ManyPointsShortenTheCurvesToWhatTheBufferLeaves) {
  for (int j = 1; j <= 20; ++j) {
    Analysis& an = a();
    const int set = ++an.files.nds;
    for (int k = 0; k < 5000; ++k) {
      const int ip = ++an.points.npts;
      const double xi = 6.0 + 0.0002 * k;
      an.points.point_data(ip) = DataPoint{std::exp(xi - 6.0), 1.0, 0.0, xi};
      an.points.point_set(ip) = set;
    }
    an.sets.X0(set) = 6.0;
  }
  a().points.fit_first_point = 1;
  a().points.fit_last_point = a().points.npts;
  a().sets.ref_positions_done = true;
  fitted();
  std::vector<int32_t> list(TOLV_PLOT_LIST, 0);
  list[0] = 20;
  for (int j = 1; j <= 20; ++j) list[static_cast<std::size_t>(j)] = j;
  put_plotlist(list.data());
  plot(1);

  const std::vector<std::string> lines = plot_lines();
  ASSERT_EQ(lines.size(), 5u + 102400u);
  EXPECT_EQ(lines[4], "          102400");
  EXPECT_EQ(lines[5 + 11 * 5000].substr(lines[5 + 11 * 5000].size() - 5), "   12");
  const std::vector<Record> r = point_records(lines);
  for (int c = 0; c < 20; ++c) {
    const std::size_t first = 100000u + 120u * static_cast<std::size_t>(c);
    EXPECT_EQ(r[first].code, -58) << "curve " << c + 1;
    for (std::size_t k = first + 1; k < first + 120; ++k) ASSERT_NE(r[k].code, -58) << "entry " << k;
  }
  const std::vector<std::string>& l = log();
  ASSERT_GE(l.size(), 3u);
  std::string fewer = " Plotting curves with fewer points than usual!!";
  std::string using_only = " Using only 120 points/curve instead of 150";
  fewer.resize(159, ' ');
  using_only.resize(159, ' ');
  EXPECT_EQ(l[1], fewer);
  EXPECT_EQ(l[2], using_only);
}

TEST_F(FitPlotTest, RefusesToOverwriteAPlotFileNotYetShown) {
  add_two_sets();
  fitted();
  set_plot_list({1, 2});
  for (const char* name : {"plot.dat", "PLOT.DAT", "pLOT.dat"}) {
    SCOPED_TRACE(name);
    list_.clear();
    write_file(dir_.file(name), "previous plot\r\n");
    plot(1);
    EXPECT_EQ(read_file(dir_.file(name)), "previous plot\r\n");
    int matches = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      if (is_plot_file_name(entry.path().filename().string())) ++matches;
    EXPECT_EQ(matches, 1);
    const std::vector<std::string> expected = {
        " Error in opening plot file: PLOT.DAT",
        " Probable problem is the previous plot file still exists!",
        " You should be viewing the plot file using ",
        " Curvana.  A Windows program which displays the ",
        " current plot file (PLOT.DAT) and then renames it",
        " using the convention PLOTXXX.DAT, where",
        " XXX is numeric starting at 000.",
        "",
    };
    ASSERT_EQ(log().size(), 1u + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      std::string shown = expected[i];
      shown.resize(159, ' ');
      EXPECT_EQ(log()[i + 1], shown);
    }
    std::filesystem::remove(dir_.file(name));
  }
  const std::vector<std::string> out = output_lines();
  EXPECT_TRUE(out.empty());  // nothing goes to the output file
}

TEST_F(FitPlotTest, DeviationPlotWithoutAFitOnlySaysSo) {
  add_two_sets();
  set_plot_list({1, 2});
  plot(1);
  remove_plot();
  list_.clear();
  plot(2);
  EXPECT_FALSE(plot_written());
  ASSERT_EQ(log().size(), 1u);
  EXPECT_EQ(log()[0].substr(0, 46), " Last convergence did NOT calculate deviations");
  EXPECT_TRUE(a().plots.fit_plot_buffer.kind_conc_xi);
  EXPECT_FALSE(a().plots.fit_plot_buffer.kind_dev_xi);
}

TEST_F(FitPlotTest, EditingPlotNamesTheFileAndDrawsNoCurves) {
  add_two_sets();
  fitted();
  a().files.data_file_names(2).assign("/data/run2.dat");
  set_plot_list({2});
  EXPECT_EQ(plot(4, 2), 1);
  EXPECT_EQ(output_lines().back(), " Editing Data File: /data/run2.dat");
  EXPECT_EQ(log().front().substr(0, 34), "Editing Data File: /data/run2.dat ");
  // One data set being edited: every point handed over, marked as curve 1.
  const std::vector<Record> r = point_records(plot_lines());
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(count_code(r, 1), 6);
}

// The fitted-curve switch outlives the fit: a concentration plot after the
// fit was invalidated still draws curves, until an editing plot turns them off.
TEST_F(FitPlotTest, FittedCurvesPersistUntilAPlotTurnsThemOff) {
  add_two_sets();
  set_plot_list({1, 2});
  plot(1);
  EXPECT_EQ(point_records(plot_lines()).size(), 6u);  // never fitted: no curves
  remove_plot();
  fitted();
  plot(1);
  EXPECT_EQ(point_records(plot_lines()).size(), 306u);
  remove_plot();
  a().fit.fit_done = false;
  plot(1);
  EXPECT_EQ(point_records(plot_lines()).size(), 306u);
  remove_plot();
  plot(4);
  remove_plot();
  plot(1);
  EXPECT_EQ(point_records(plot_lines()).size(), 6u);
}

TEST_F(FitPlotTest, FewerThanTwoPointsWriteNothing) {
  add_set({{6.0, 1.0, 0.0}});
  add_set({{6.0, 1.0, 0.0}, {7.0, 2.0, 0.0}});
  set_plot_list({1});
  list_.clear();
  plot(1);
  EXPECT_FALSE(plot_written());
  EXPECT_EQ(log().size(), 1u);  // the PLOTTING line only
}

// A kind outside 1..4 after a fit plots with the switches and titles left by
// earlier plots; before any plot the titles are blank.
TEST_F(FitPlotTest, UnknownKindKeepsTheTitlesItFinds) {
  add_two_sets();
  fitted();
  FitPlotBuffer& fp = a().plots.fit_plot_buffer;
  fp.buffer_subtitle.assign("");
  fp.buffer_x_title.assign("");
  fp.buffer_y_title.assign("");
  set_plot_list({1, 2});
  plot(7);
  const std::vector<std::string> lines = plot_lines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[1], subtitle_record(" : All Data Sets"));
  EXPECT_EQ(lines[2], std::string(81, ' '));
  EXPECT_EQ(lines[3], std::string(81, ' '));
  EXPECT_EQ(lines[4], "               8");  // deviations against XI and a zero line
}

// Arguments the program never sends still give a plot file whose count
// record matches its point records, or no file at all.
TEST_F(FitPlotTest, ArgumentsOutsideTheTablesGiveAWellFormedPlot) {
  add_two_sets();
  fitted();
  int32_t scdev = 1, scconc = 1;
  setscplot(&scdev, &scconc);
  const struct {
    int32_t kind;
    int32_t ds;
    std::vector<int32_t> list;
  } cases[] = {
      {1, 500, {2}},          // a single set beyond the set tables
      {1, 0, {1}},
      {1, -1, {0, 2, 77}},    // list items no working set carries
      {3, -1, {-4, 1}},
      {4, 7, {300}},          // editing a set beyond the file-name table
      {1, -1, {1, 1, 2, 2}},  // repeated items
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", ds " << c.ds);
    std::vector<int32_t> list(TOLV_PLOT_LIST, 0);
    list[0] = static_cast<int32_t>(c.list.size());
    std::copy(c.list.begin(), c.list.end(), list.begin() + 1);
    put_plotlist(list.data());
    plot(c.kind, c.ds);
    if (!plot_written()) continue;
    const std::vector<std::string> lines = plot_lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(std::stoul(lines[4]), lines.size() - 5);
    for (const Record& r : point_records(lines)) {
      EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y));
    }
    remove_plot();
  }
}

TEST_F(FitPlotTest, OkToPlotReportsTheFit) {
  int32_t ok = -5;
  oktoplot(&ok);
  EXPECT_EQ(ok, 0);
  fitted();
  oktoplot(&ok);
  EXPECT_EQ(ok, 1);
}

TEST_F(FitPlotTest, PlotListCountIsKeptWithinTheList) {
  std::vector<int32_t> list(TOLV_PLOT_LIST, 1);
  list[0] = 500;
  put_plotlist(list.data());
  EXPECT_EQ(a().plot_list[0], 50);
  list[0] = 2;
  list[1] = 4;
  list[2] = 9;
  list[3] = 77;
  put_plotlist(list.data());
  EXPECT_EQ(a().plot_list[0], 2);
  EXPECT_EQ(a().plot_list[2], 9);
  EXPECT_EQ(a().plot_list[3], 1);  // beyond the count: left as it was
  list[0] = -3;  // copies no element at all
  list[1] = 8;
  put_plotlist(list.data());
  EXPECT_EQ(a().plot_list[0], 2);
  EXPECT_EQ(a().plot_list[1], 4);
}

// A data file may hold numbers far beyond the 32-bit range of the plot
// buffers; every kind of fit plot still writes numbers a reader can take,
// the huge ones held at the largest 32-bit value of their sign.
TEST_F(FitPlotTest, ValuesBeyondTheBufferRangeStayNumbers) {
  add_set({{6.0, 1.0, 0.01}, {1e300, -1e300, 1e300}, {7.0, 2.7, -1e300}});
  fitted();
  const double largest = std::numeric_limits<float>::max();
  for (int32_t kind : {1, 2, 3}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    set_plot_list({1});
    remove_plot();
    plot(kind);
    const std::vector<std::string> lines = plot_lines();
    ASSERT_GE(lines.size(), 5u);
    const std::vector<Record> records = point_records(lines);
    EXPECT_EQ(std::stol(lines[4]), static_cast<long>(records.size()));
    for (const Record& r : records) {
      EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y)) << r.x << " " << r.y;
      EXPECT_LE(std::fabs(r.x), largest * 1.000001);
      EXPECT_LE(std::fabs(r.y), largest * 1.000001);
    }
  }
}

}  // namespace
}  // namespace tolv::test

namespace tolv::test {
namespace {

TEST_F(FitPlotTest, AFitPlotCutOffByAFullDiskIsRemovedAndReported) {
  add_two_sets();
  fitted();
  set_plot_list({1, 2});
  {
    FileSizeLimit full_disk(4096);
    plot(1);
  }
  EXPECT_FALSE(plot_written());
  EXPECT_EQ(log().back().substr(0, 47), " ERROR in writing plot file (removed): PLOT.DAT");
}

}  // namespace
}  // namespace tolv::test
