// The graph writer's plot file (moment and species graphs) and the plot
// file's name rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/plots/plot_test_support.h"
#include "plots/plot_buffers.h"
#include "plots/plot_file.h"
#include "plots/plot_file_name.h"

namespace tolv::test {
namespace {

// Drives write_plot_file through the shared plot block and reads PLOT.DAT back as lines. SetUp
// starts from no curves, no zero line and fixed titles, so a test sets just the parts it is about
// before the write. The expected file is four title records, a record count and then one record
// per plotted point. Curve i takes its last column from item i of the plot list, so a test with
// curves sets both together. The name and title length rules at the end need no engine and run
// without the fixture.
class GraphFileTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    PlotBlock& b = block();
    b.ncurves = 0;
    b.curve_points.fill(0);
    b.zero_line = false;
    b.title.assign("Outfile: out.log for Data Sets:  2,  4,");
    b.subtitle.assign("Weight-Ave Sigmas vs. CONC");
    b.x_title.assign("Concentration");
    b.y_title.assign("Sigma-W");
  }
  PlotBlock& block() { return a().plots.plot_block; }
  // Points are stored from index 1, as the curve tables count. Values left from an earlier, longer
  // curve stay behind the new count, which alone decides how many points are drawn.
  void set_curve(int i, std::initializer_list<std::pair<float, float>> points) {
    int k = 0;
    for (auto [x, y] : points) {
      ++k;
      block().curve_x(i, k) = x;
      block().curve_y(i, k) = y;
    }
    block().curve_points(i) = k;
  }
};

TEST_F(GraphFileTest, WritesTitlesStampAndPointRecords) {
  int32_t keep = 0;
  set_saveplot(&keep);
  // The list items return as the last column: curve 1 is written with 2 and curve 3 with 5. Item 4
  // belongs to the one-point curve and appears nowhere, so dropping a curve must not shift the
  // items of later ones. The count record is 2 + 3 = 5.
  set_plot_list({2, 4, 5});
  block().ncurves = 3;
  set_curve(1, {{1.23457f, -0.00025f}, {2.5f, 100.0f}});
  set_curve(2, {{9.0f, 9.0f}});  // a single point draws nothing
  set_curve(3, {{0.0f, 1.0f}, {-3.0f, 2.0e-12f}, {12345.6f, 7.0f}});
  write_plot_file(a());

  const std::vector<std::string> expected = {
      " Outfile: out.log for Data Sets:  2,  4,",
      subtitle_record("Weight-Ave Sigmas vs. CONC") + "   ",
      " Concentration",
      " Sigma-W",
      "               5",
      "   0.123457E+01 -0.250000E-03  0.000000E+00    2",
      "   0.250000E+01  0.100000E+03  0.000000E+00    2",
      "   0.000000E+00  0.100000E+01  0.000000E+00    5",
      "  -0.300000E+01  0.200000E-11  0.000000E+00    5",
      "   0.123456E+05  0.700000E+01  0.000000E+00    5",
  };
  EXPECT_EQ(plot_lines(), expected);
  expect_crlf_lines();
  // The stamp's two halves also stand in the options after the write, each with three blanks
  // behind it.
  EXPECT_EQ(std::string(a().options.time_text.full()), "09:05:07   ");
  EXPECT_EQ(std::string(a().options.date_text.full()), "03/04/2001   ");
}

TEST_F(GraphFileTest, DiscardMarkStandsInColumn81) {
  // The record is one blank, 79 title columns and the mark. With 20 letters that is 1 + 20 + 59 +
  // 1 = 81; with 85 letters the last six are cut so that the mark keeps its column.
  const struct {
    std::string title;
    std::string record;
  } cases[] = {
      {std::string(20, 't'), " " + std::string(20, 't') + std::string(59, ' ') + "!"},
      {std::string(85, 'u'), " " + std::string(79, 'u') + "!"},
      {"", std::string(80, ' ') + "!"},
  };
  int32_t discard = -1;
  set_saveplot(&discard);
  for (const auto& c : cases) {
    block().title.assign(c.title);
    write_plot_file(a());
    const std::vector<std::string> lines = plot_lines();
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.record);
    EXPECT_EQ(lines[0].size(), 81u);
  }
}

TEST_F(GraphFileTest, KeepModeWritesTheWholeTitleWithoutMark) {
  int32_t keep = 0;
  set_saveplot(&keep);
  // With the flag at 0 there is no column limit, so 90 letters come back whole. Trailing blanks
  // are dropped, and an empty title reads back as an empty line without the leading blank.
  const struct {
    std::string title;
    std::string record;
  } cases[] = {
      {std::string(90, 'g'), " " + std::string(90, 'g')},
      {"short title   ", " short title"},
      {"", ""},
  };
  for (const auto& c : cases) {
    block().title.assign(c.title);
    write_plot_file(a());
    EXPECT_EQ(plot_lines().at(0), c.record);
  }
}

TEST_F(GraphFileTest, StampStartsInColumn81WhateverTheSubtitle) {
  const struct {
    std::string subtitle;
    std::string shown;  // columns 2-80
  } cases[] = {
      {"", ""},
      {"GRADIENT of conc vs POSITION", "GRADIENT of conc vs POSITION"},
      {std::string(79, 's'), std::string(79, 's')},
      {std::string(85, 'x'), std::string(79, 'x')},  // cut
  };
  // Index 80 is column 81, and the stamp is 8 + 4 + 10 = 22 characters long. A subtitle of 79
  // characters touches the stamp directly, and one of 85 loses its last six.
  for (const auto& c : cases) {
    block().subtitle.assign(c.subtitle);
    write_plot_file(a());
    const std::string r = plot_lines().at(1);
    EXPECT_EQ(r, subtitle_record(c.shown) + "   ");
    EXPECT_EQ(r.substr(80, 22), kStamp);
  }
}

TEST_F(GraphFileTest, BlankAxisTitlesGiveEmptyLines) {
  block().x_title.assign("");
  block().y_title.assign("");
  write_plot_file(a());
  const std::vector<std::string> lines = plot_lines();
  EXPECT_EQ(lines.at(2), "");
  EXPECT_EQ(lines.at(3), "");
}

// Covers both counts below two: one point in curve 1 and none in curve 2. The four titles and the
// count record are still written, which makes five lines with a count of 0.
TEST_F(GraphFileTest, CurvesOfFewerThanTwoPointsLeaveAnEmptyPlot) {
  set_plot_list({1, 2});
  block().ncurves = 2;
  set_curve(1, {{1.0f, 1.0f}});
  block().curve_points(2) = 0;
  write_plot_file(a());
  const std::vector<std::string> lines = plot_lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4], "               0");
}

TEST_F(GraphFileTest, ZeroLineSpansTheCurvesXRange) {
  set_plot_list({1, 3});
  block().ncurves = 2;
  block().zero_line = true;
  // The lowest x comes from curve 2 (-1.5) and the highest from curve 1 (4.0), so the range has to
  // be taken over both curves. The line adds two points at y = 0 after the curves: 4 + 2 = 6
  // records, or 11 lines with the titles and the count. Their last columns hold -58 and -57 in
  // place of a list item.
  set_curve(1, {{2.0f, 5.0f}, {4.0f, 6.0f}});
  set_curve(2, {{-1.5f, 5.0f}, {3.0f, 6.0f}});
  write_plot_file(a());
  const std::vector<std::string> lines = plot_lines();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[4], "               6");
  EXPECT_EQ(lines[9], "  -0.150000E+01  0.000000E+00  0.000000E+00  -58");
  EXPECT_EQ(lines[10], "   0.400000E+01  0.000000E+00  0.000000E+00  -57");
}

TEST_F(GraphFileTest, ZeroLineOfAGraphWithoutPointsIsLeftOut) {
  set_plot_list({1});
  block().ncurves = 1;
  block().zero_line = true;
  // The single point is not drawn, so it gives the zero line no x range either, and the count
  // stays 0.
  set_curve(1, {{2.0f, 5.0f}});
  write_plot_file(a());
  const std::vector<std::string> lines = plot_lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4], "               0");
}

// The program reads "plot.dat": a graph replaces the file left behind under
// any letter case, and one plot file remains.
TEST_F(GraphFileTest, ReplacesAPlotFileLeftBehindInAnyCase) {
  // The folder is not emptied between rounds. Where letter case matters in file names, the last
  // round starts with both PLOT.DAT from the round before and Plot.Dat, and the writer has to
  // bring them down to one.
  for (const char* old_name : {"plot.dat", "PLOT.DAT", "Plot.Dat"}) {
    SCOPED_TRACE(old_name);
    write_file(dir_.file(old_name), "old plot\r\n");
    write_plot_file(a());
    int matches = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      if (is_plot_file_name(entry.path().filename().string())) ++matches;
    EXPECT_EQ(matches, 1);
    ASSERT_TRUE(plot_written());
    EXPECT_EQ(plot_lines().at(0).substr(0, 9), " Outfile:");
  }
}

TEST_F(GraphFileTest, UnopenablePlotFileIsReportedAndNothingElseChanges) {
  std::filesystem::create_directory(dir_.file("PLOT.DAT"));  // cannot be opened as a file
  write_plot_file(a());
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file("PLOT.DAT")));
  const std::vector<std::string> out = output_lines();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), "  Error in opening output file: PLOT.DAT");
  // The size check comes first because size() - 2 is unsigned and would wrap on a shorter list.
  // The message is compared by its first 39 characters, its full text, since list lines can carry
  // trailing blanks.
  ASSERT_GE(log().size(), 2u);
  EXPECT_EQ(log()[log().size() - 2], std::string(159, ' '));
  EXPECT_EQ(log().back().substr(0, 39), " Error in opening output file: PLOT.DAT");
}

TEST(PlotFileName, MatchesWithoutRegardToLetterCase) {
  const struct {
    const char* name;
    bool match;
  } cases[] = {{"PLOT.DAT", true}, {"plot.dat", true}, {"pLoT.dAt", true},
               {"PLOT.DAT.bak", false}, {"PLOT_000.DAT", false}, {"PLOTXDAT", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(is_plot_file_name(c.name), c.match) << c.name;
}

TEST(TitleLength, CountsUpToTheLastNonBlank) {
  const struct {
    const char* title;
    int32_t length;
  } cases[] = {{"", 0}, {"     ", 0}, {"CONC", 4}, {"  DEV  ", 5}, {"a b ", 3}};
  for (const auto& c : cases) EXPECT_EQ(title_length(c.title), c.length) << '"' << c.title << '"';
}

}  // namespace
}  // namespace tolv::test

namespace tolv::test {
namespace {

TEST_F(GraphFileTest, APlotFileCutOffByAFullDiskIsRemovedAndReported) {
  block().ncurves = 1;
  // Each record is 48 characters plus CR LF, so 2000 points need 100000 bytes, far beyond the
  // 16384 allowed. The write therefore breaks off partway, after the file has been opened.
  for (int k = 1; k <= 2000; ++k) {
    block().curve_x(1, k) = static_cast<float>(k);
    block().curve_y(1, k) = 1.0f;
  }
  block().curve_points(1) = 2000;
  set_plot_list({1});
  // Starts as true so that the false checked below can come only from the call. The inner braces
  // end the life of the limit object before the results are read.
  bool written = true;
  {
    FileSizeLimit full_disk(16384);
    written = write_plot_file(a());
  }
  EXPECT_FALSE(written);
  EXPECT_FALSE(plot_written());
  EXPECT_EQ(output_lines().back(), "  ERROR in writing plot file (removed): PLOT.DAT");
  EXPECT_EQ(log().back().substr(0, 47), " ERROR in writing plot file (removed): PLOT.DAT");
}

}  // namespace
}  // namespace tolv::test
