// Moment graphs read back from a moments file: the columns and titles of
// each type, the whole plot file, missing data sets, long blocks, and what
// is refused or reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphs/graph_fixture.h"

namespace tolv::test {
namespace {

// S must be no longer than N. The subtraction is unsigned, so a longer string would wrap to a huge
// count and the string constructor would throw.
std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

// Four blocks of two lines; the last line of the file has no line end.
std::string four_blocks() {
  std::string s = file_header();
  for (int set = 1; set <= 4; ++set)
    s += block(set, {numbered_line(100.0 * (set - 1)), numbered_line(100.0 * (set - 1) + 10)});
  // Dropping the last line feed leaves set 4's second line unterminated. A graph that includes set
  // 4 then shows that a final line without an end still counts as a point.
  s.pop_back();
  return s;
}

// In each row x and y are column numbers counted from 1. For types 1 to 9 the mw flag moves y five
// columns to the right, as from 3 to 8 for type 1; types 10 and 11 must plot the same columns
// whichever way the flag is set.
TEST(MomentGraph, EachTypePlotsItsColumnsWithItsTitles) {
  const struct {
    int type;
    bool mw;
    int x, y;
    const char* subtitle;
    const char* x_title;
    const char* y_title;
  } cases[] = {
      {1, false, 1, 3, "Number-Ave Sigmas vs. POSITION", "XI = R^2/2 (cm^2)", "Sigma-N"},
      {1, true, 1, 8, "Number-Ave MW vs. POSITION", "XI = R^2/2 (cm^2)", "MW(N)"},
      {2, false, 1, 4, "Weight-Ave Sigmas vs. POSITION", "XI = R^2/2 (cm^2)", "Sigma-W"},
      {2, true, 1, 9, "Weight-Ave MW vs. POSITION", "XI = R^2/2 (cm^2)", "MW(W)"},
      {3, false, 1, 5, "Z-Average Sigmas vs. POSITION", "XI = R^2/2 (cm^2)", "Sigma-Z"},
      {3, true, 1, 10, "Z-Average MW vs. POSITION", "XI = R^2/2 (cm^2)", "MW(Z)"},
      {4, false, 2, 3, "Number-Ave Sigmas vs. CONC", "Concentration", "Sigma-N"},
      {4, true, 2, 8, "Number-Ave MW vs. CONC", "Concentration", "MW(N)"},
      {5, false, 2, 4, "Weight-Ave Sigmas vs. CONC", "Concentration", "Sigma-W"},
      {5, true, 2, 9, "Weight-Ave MW vs. CONC", "Concentration", "MW(W)"},
      {6, false, 2, 5, "Z-Average Sigmas vs. CONC", "Concentration", "Sigma-Z"},
      {6, true, 2, 10, "Z-Average MW vs. CONC", "Concentration", "MW(Z)"},
      {7, false, 7, 3, "Number-Ave Sigmas vs. dC/dXI", "Concentration gradient", "Sigma-N"},
      {7, true, 7, 8, "Number-Ave MW vs. dC/dXI", "Concentration gradient", "MW(N)"},
      {8, false, 7, 4, "Weight-Ave Sigmas vs. dC/dXI", "Concentration gradient", "Sigma-W"},
      {8, true, 7, 9, "Weight-Ave MW vs. dC/dXI", "Concentration gradient", "MW(W)"},
      {9, false, 7, 5, "Z-Average Sigmas vs. dC/dXI", "Concentration gradient", "Sigma-Z"},
      {9, true, 7, 10, "Z-Average MW vs. dC/dXI", "Concentration gradient", "MW(Z)"},
      {10, false, 1, 7, "GRADIENT of conc vs POSITION", "XI = R^2/2 (cm^2)", "c-grad"},
      {10, true, 1, 7, "GRADIENT of conc vs POSITION", "XI = R^2/2 (cm^2)", "c-grad"},
      {11, false, 2, 7, "GRADIENT of conc vs TOTAL conc", "Concentration", "c-grad"},
      {11, true, 2, 7, "GRADIENT of conc vs TOTAL conc", "Concentration", "c-grad"},
  };
  ScratchDir dir;
  start_graph_engine(dir);
  // With bases 0 and 10 a column's number is also its value, so a wrong column shows at once. Type
  // 5 with mw must give the points (2, 9) and (12, 19).
  write_file(dir.file("mom.txt"), file_header() + block(1, {numbered_line(0), numbered_line(10)}));
  plot_list({1});
  // Held by reference, so that each pass of the loop sees the titles its own call has just left in
  // the block.
  const PlotBlock& pb = the_analysis().plots.plot_block;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " mw " << c.mw);
    // Without this, the plot file of an earlier row would satisfy the existence check at the end
    // of the loop.
    std::filesystem::remove(dir.file("PLOT.DAT"));
    EXPECT_EQ(call_mom_graph(c.type, false, c.mw, "mom.txt"), 0);
    const std::vector<std::pair<float, float>> expected = {
        {static_cast<float>(c.x), static_cast<float>(c.y)},
        {static_cast<float>(10 + c.x), static_cast<float>(10 + c.y)}};
    EXPECT_EQ(curve(1), expected);
    // The subtitle is compared over its full 90 characters, so that remains of a longer subtitle
    // from the row before would be caught behind a shorter one.
    EXPECT_EQ(pb.subtitle.full(), pad(c.subtitle, 90));
    EXPECT_EQ(pb.x_title.trimmed(), c.x_title);
    EXPECT_EQ(pb.y_title.trimmed(), c.y_title);
    EXPECT_TRUE(std::filesystem::exists(dir.file("PLOT.DAT")));
  }
}

TEST(MomentGraph, PlotFileOutputFileAndFitLogOfAGraphOfTwoSets) {
  ScratchDir dir;
  const auto out = start_graph_engine(dir);
  RecordingList list;
  list.attach();
  write_file(dir.file("mom.txt"), four_blocks());
  plot_list({2, 4});
  int32_t keep = 0;
  set_saveplot(&keep);
  // Must be in place before the call, because the expected lines below spell out a time of day and
  // a date.
  FixedClock clock;

  EXPECT_EQ(call_mom_graph(5, true, true, "mom.txt"), 0);

  // Type 5 with mw plots columns 2 and 9, so set 2 gives (102, 109) and (112, 119), and set 4
  // gives (302, 309) and (312, 319). The zero flag adds two points of height 0 at the smallest and
  // largest x, 102 and 312, marked -58 and -57 instead of a set number. That makes the count 6.
  const std::vector<std::string> plot = {
      " Outfile: out.log for Data Sets:  2,  4,",
      " " + pad("Weight-Ave MW vs. CONC", 79) + "09:05:07 ON 03/04/2001   ",
      " Concentration",
      " MW(W)",
      "               6",
      "   0.102000E+03  0.109000E+03  0.000000E+00    2",
      "   0.112000E+03  0.119000E+03  0.000000E+00    2",
      "   0.302000E+03  0.309000E+03  0.000000E+00    4",
      "   0.312000E+03  0.319000E+03  0.000000E+00    4",
      "   0.102000E+03  0.000000E+00  0.000000E+00  -58",
      "   0.312000E+03  0.000000E+00  0.000000E+00  -57",
  };
  EXPECT_EQ(read_lines(dir.file("PLOT.DAT")), plot);

  // Compared with trailing blanks kept, so the padding of the subtitle to 50 characters is part of
  // what is checked.
  const std::vector<std::string> log = {
      "",
      " 09:05:07.45 On 03/04/2001   ",
      " Graphing " + pad("Weight-Ave MW vs. CONC", 50),
      " for the following data sets:  2  4",
      "",
      "",
  };
  EXPECT_EQ(read_lines(out), log);
  // The list gets no time line and ends with one blank line where the output file has two.
  const std::vector<std::string> fit_log = {"", " Graphing Weight-Ave MW vs. CONC",
                                            " for the following data sets:  2  4", ""};
  EXPECT_EQ(trimmed_lines(list.lines()), fit_log);
}

TEST(MomentGraph, ADataSetNotInTheFileIsReportedAndTheGraphGoesOn) {
  ScratchDir dir;
  const auto out = start_graph_engine(dir);
  RecordingList list;
  list.attach();
  std::string file = file_header();
  for (int set = 1; set <= 3; ++set)
    file += block(set, {numbered_line(100.0 * set), numbered_line(100.0 * set + 10)});
  write_file(dir.file("mom.txt"), file);
  // Set 5 is not there; set 6 comes after the search has reached the end.
  plot_list({2, 5, 6});

  call_mom_graph(2, false, false, "mom.txt");

  // Curves are numbered by place in the plot list, not by data set: curve 1 is set 2, while curves
  // 2 and 3 belong to the absent sets 5 and 6 and stay empty.
  EXPECT_EQ(curve(1).size(), 2u);
  EXPECT_TRUE(curve(2).empty());
  EXPECT_TRUE(curve(3).empty());
  const auto log = read_lines(out);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "  Could NOT find DataSet 5");
  EXPECT_EQ(log[1], "  Could NOT find DataSet 6");
  // In the list each message follows a blank line and the set number is set in a wider field, so
  // the two logs need separate expectations.
  const std::vector<std::string> fit_head = {"", "Could NOT Find DataSet   5", "",
                                             "Could NOT Find DataSet   6"};
  const auto lines = trimmed_lines(list.lines());
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), fit_head);
  // The title, the subtitle and the two axis titles fill the first four lines, which puts the
  // point count at index 4.
  const auto plot = read_lines(dir.file("PLOT.DAT"));
  ASSERT_GE(plot.size(), 5u);
  EXPECT_EQ(plot[4], "               2") << "set 2's two points alone";
}

TEST(MomentGraph, ABlockLongerThanACurveIsSpannedByEvenlySpacedLines) {
  ScratchDir dir;
  start_graph_engine(dir);
  const int lines = 5000;
  std::vector<std::string> long_block, exact_block;
  // The first number of a line is its index in the block, and type 1 plots that column as x, so a
  // curve's x values tell which lines were taken.
  for (int k = 0; k < lines; ++k) long_block.push_back(" " + std::to_string(k) + " 1 2 3 4 5 6");
  // The longest block that still fits a curve; one line more would have to be thinned.
  for (int k = 0; k < kCurvePoints; ++k)
    exact_block.push_back(" " + std::to_string(k) + " 1 2 3 4 5 6");
  write_file(dir.file("mom.txt"), file_header() + block(1, long_block) + block(2, exact_block) +
                                      block(3, {numbered_line(0), numbered_line(10)}));
  plot_list({1, 2, 3});

  call_mom_graph(1, false, false, "mom.txt");

  const auto c1 = curve(1);
  ASSERT_EQ(c1.size(), static_cast<std::size_t>(kCurvePoints));
  EXPECT_EQ(c1.front().first, 0.0f);
  EXPECT_EQ(c1.back().first, static_cast<float>(lines - 1))
      << "the block's last line is in the curve";
  // The steps add up to 4999 over kCurvePoints - 1 gaps, and even spacing allows only the two
  // whole numbers around the mean. Steps of 2 and 3 can do this only while kCurvePoints is from
  // 1668 to 2500; outside that range the line count must change too.
  for (std::size_t k = 1; k < c1.size(); ++k) {
    const float step = c1[k].first - c1[k - 1].first;
    EXPECT_TRUE(step == 2.0f || step == 3.0f) << "at " << k << ": " << step;
  }
  const auto c2 = curve(2);
  ASSERT_EQ(c2.size(), static_cast<std::size_t>(kCurvePoints))
      << "a block that fits is taken whole";
  EXPECT_EQ(c2.back().first, static_cast<float>(kCurvePoints - 1));
  EXPECT_EQ(curve(3).size(), 2u) << "reading goes on after the long blocks";
}

TEST(MomentGraph, TwentyDataSetsAreListedSixteenToALine) {
  ScratchDir dir;
  const auto out = start_graph_engine(dir);
  RecordingList list;
  list.attach();
  std::string file = file_header();
  std::vector<int32_t> sets;
  for (int set = 1; set <= 20; ++set) {
    file += block(set, {numbered_line(set), numbered_line(set + 0.5)});
    sets.push_back(set);
  }
  write_file(dir.file("mom.txt"), file);
  plot_list(sets);

  call_mom_graph(1, false, false, "mom.txt");

  const std::string first =
      " for the following data sets:  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16";
  const std::string second = " 17 18 19 20";
  const auto log = read_lines(out);
  ASSERT_GE(log.size(), 4u);
  // Counted from the end, since other lines come first. The output file closes with two blank
  // lines and the list with one, hence the different offsets for the same two lines.
  EXPECT_EQ(log[log.size() - 4], first);
  EXPECT_EQ(log[log.size() - 3], second);
  const auto fit = trimmed_lines(list.lines());
  ASSERT_GE(fit.size(), 3u);
  EXPECT_EQ(fit[fit.size() - 3], first);
  EXPECT_EQ(fit[fit.size() - 2], second);
  // The title lists sets while it is shorter than 59 characters.
  EXPECT_EQ(the_analysis().plots.plot_block.title.trimmed(),
            "Outfile: out.log for Data Sets:  1,  2,  3,  4,  5,  6,  7,");
}

TEST(MomentGraph, AMissingMomentsFileIsReportedAndThePlotFileLeftAlone) {
  ScratchDir dir;
  const auto out = start_graph_engine(dir);
  RecordingList list;
  list.attach();
  // Put there before the call, so that the byte comparison at the end would notice a plot file
  // that was removed, emptied or rewritten.
  write_file(dir.file("PLOT.DAT"), "the plot not yet shown\r\n");
  plot_list({1});

  // A moments file that cannot be opened still answers 0; the failure is told only by the
  // messages.
  EXPECT_EQ(call_mom_graph(1, false, false, "absent.tmp"), 0);

  // The output file shows the name padded with blanks to 127 characters; the list is compared
  // without them.
  const std::string line = "  ERROR in opening moments/conc file: " + pad("absent.tmp", 127);
  EXPECT_EQ(read_lines(out), std::vector<std::string>{line});
  EXPECT_EQ(trimmed_lines(list.lines()), (std::vector<std::string>{"", trim_right(line)}));
  EXPECT_EQ(read_file(dir.file("PLOT.DAT")), "the plot not yet shown\r\n");
}

// Needs Linux: /proc/self/mem can be opened, but a read from its start fails because nothing is
// mapped at address 0.
TEST(MomentGraph, AFileThatCannotBeReadIsReported) {
  ScratchDir dir;
  const auto out = start_graph_engine(dir);
  RecordingList list;
  list.attach();
  plot_list({1});

  // A regular file whose read fails at once (a folder is refused when it is
  // opened, as the graph files must be regular files).
  call_mom_graph(1, false, false, "/proc/self/mem");

  const auto log = read_lines(out);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "  ERROR in reading MOM_FILE ");
  const auto fit = trimmed_lines(list.lines());
  ASSERT_GE(fit.size(), 2u);
  EXPECT_EQ(fit[1], " ERROR IN READING MOMENTS FILE!");
}

TEST(MomentGraph, TypesOutsideTheTableAreRefusedWithoutAPlotFile) {
  // 0 and 12 lie just outside the accepted range at either end, and -3 stands for negative types.
  for (int32_t type : {0, 12, -3}) {
    SCOPED_TRACE(type);
    ScratchDir dir;
    const auto out = start_graph_engine(dir);
    RecordingList list;
    list.attach();
    // The file is a good one, so the type alone can be the cause of the refusal.
    write_file(dir.file("mom.txt"),
               file_header() + block(1, {numbered_line(0), numbered_line(10)}));
    plot_list({1});

    EXPECT_EQ(call_mom_graph(type, false, false, "mom.txt"), 0);

    EXPECT_FALSE(std::filesystem::exists(dir.file("PLOT.DAT")));
    // The refusal goes to the list only; the output file is not even created.
    EXPECT_FALSE(std::filesystem::exists(out));
    ASSERT_EQ(list.lines().size(), 1u);
    EXPECT_EQ(trim_right(list.lines()[0]),
              " Moment graph type " + std::to_string(type) + " refused: the types are 1 to 11.");
  }
}

TEST(MomentGraph, ReadsTheMomentsFileTheEngineWrote) {
  ScratchDir dir;
  start_graph_engine(dir);
  // The two sets share no position, so x values of 6.1 and 6.3 can only have come from the second
  // one.
  hand_over({{"a.dat", {{6.0, 0.5}, {6.2, 0.5}, {6.4, 0.5}}}, {"b.dat", {{6.1, 0.5}, {6.3, 0.5}}}});
  check_init();
  Params()
      .set(301, 1.0)
      .set(302, 2.0)
      .set(101, 2.0)
      .set(306, 0.0)
      .set(51, -1.0)
      .set(52, -0.5)
      .send();
  int32_t flag = -1, result = 0;
  // The engine writes this file and the graph call below reads it back, so the order of the two
  // calls matters.
  NameField name = name_field("~momfile.tmp");
  moments(&flag, &result, name.data());
  plot_list({2});

  call_mom_graph(2, false, false, "~momfile.tmp");

  // Set 2's points, weight-average sigma against XI, as the file holds them.
  const auto c = curve(1);
  ASSERT_EQ(c.size(), 2u);
  // The positions have been through printed text and single precision, so they are compared with a
  // tolerance.
  EXPECT_NEAR(c[0].first, 6.1f, 1e-4f);
  EXPECT_NEAR(c[1].first, 6.3f, 1e-4f);
  EXPECT_GT(c[0].second, 1.0f);
  EXPECT_LT(c[0].second, 2.0f) << "between monomer and dimer";
  EXPECT_GT(c[1].second, c[0].second) << "more dimer further out";
}

}  // namespace
}  // namespace tolv::test
