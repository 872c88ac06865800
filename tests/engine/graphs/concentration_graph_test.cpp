// Species graphs read back from a concentration file: where each species'
// curve starts, the values of each type, the whole plot file, the titles,
// and the ways a species graph fails.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphs/graph_fixture.h"

namespace tolv::test {
namespace {

const std::string kConcCaption = " corresponding to the input file: ";

// Fills s with blanks on the right up to n columns. s must not be longer than n: the count is
// unsigned, so a negative difference would wrap to a huge length.
std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

// Takes the last n lines, or the whole list when it holds fewer; the min keeps the start iterator
// inside the vector.
std::vector<std::string> tail(const std::vector<std::string>& lines, std::size_t n) {
  return {lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end()};
}

// Two working sets named a.dat and b.dat, so the species graph can name
// set 2's file.
void two_named_sets() { hand_over({{"a.dat", {{6.0, 0.5}}}, {"b.dat", {{6.0, 0.5}}}}); }

// Type 2 plots log10 of the concentration, and a species' curve starts where that concentration
// reaches 2e-4. Species 1 therefore gives three points from XI 6.1 and species 3 two from 6.2,
// which makes the count of 5 in the plot file. The first plotted value is log10(4e-4) = -3.39794.
TEST(SpeciesGraph, PlotFileOutputFileAndFitLogOfALogarithmicGraph) {
  ScratchDir dir;
  const auto out = start_graph_engine(dir);
  RecordingList list;
  list.attach();
  two_named_sets();
  // Handing over the sets may leave lines in the list; clearing it here lets the fit log be
  // compared whole below.
  list.clear();
  // A line holds XI, the total concentration, one more number and then the five species, so
  // species 3 is the sixth number. Set 1's block lies far above the threshold on purpose: if it
  // were read in place of set 2's, a point at XI 5.0 would show up.
  write_file(dir.file("conc.txt"),
             file_header() + block(1, {" 5.0 0.1 1.0 1.0E-02 1.0E-02 1.0E-02 0 0"}, kConcCaption) +
                 block(2,
                       {
                           " 6.0 0.1 1.0 1.0E-04 5.0E-05 1.0E-05 0 0",
                           " 6.1 0.2 1.0 4.0E-04 6.0E-05 1.0E-04 0 0",  // species 1 reaches 2e-4
                           " 6.2 0.3 1.0 1.0E-03 7.0E-05 2.0E-04 0 0",  // species 3 reaches it
                           " 6.3 0.4 1.0 1.0E-02 8.0E-05 1.0E-03 0 0",
                       },
                       kConcCaption));
  plot_list({1, 3});
  // Must stand before the graph call, because the expected texts below contain its time and date.
  FixedClock clock;

  EXPECT_EQ(call_con_graph(2, 2, false, "conc.txt"), 0);

  // Discard mode (the default): the title cut to 79 columns and the mark.
  const std::vector<std::string> plot = {
      " " + pad(" Outfile: out.log For Data Set:  2,  Species #  1,  3,", 79) + "!",
      " " + pad("LOG(species concentration) vs. POSITION", 79) + "09:05:07 ON 03/04/2001   ",
      "       XI = R^2/2 (cm^2)",
      "  LOG[SPECIES Conc]",
      "               5",
      "   0.610000E+01 -0.339794E+01  0.000000E+00    1",
      "   0.620000E+01 -0.300000E+01  0.000000E+00    1",
      "   0.630000E+01 -0.200000E+01  0.000000E+00    1",
      "   0.620000E+01 -0.369897E+01  0.000000E+00    3",
      "   0.630000E+01 -0.300000E+01  0.000000E+00    3",
  };
  // The points follow species by species, not line by line, with the species number in the last
  // column.
  EXPECT_EQ(read_lines(dir.file("PLOT.DAT")), plot);

  const std::vector<std::string> log = {
      "",
      " 09:05:07.45 On 03/04/2001   ",
      " Now Using DataSet  2 :: b.dat",
      " Graphing " + pad("LOG(species concentration) vs. POSITION", 50),
      " for the following species:  1  3",
      "",
      "",
  };
  // Only the end of the output file is compared, so lines written before the graph call do not
  // matter. Blanks at the line ends do count here, such as those that fill the title to 50
  // columns.
  EXPECT_EQ(tail(read_lines(out), log.size()), log);
  const std::vector<std::string> fit_log = {"", " Now Using DataSet  2 :: b.dat",
                                            " Graphing LOG(species concentration) vs. POSITION",
                                            " for the following species:  1  3", ""};
  EXPECT_EQ(trimmed_lines(list.lines()), fit_log);
}

// One file with a single block serves the eight types, so the differences between the graphs come
// from the type alone.
TEST(SpeciesGraph, EachTypeStartsAtItsThresholdAndPlotsItsValues) {
  // XI = k, C = 0.1 k; species 1 crosses 1e-5 on line 2 and 2e-4 on line 4,
  // and falls back below both on line 6, which a started curve still takes.
  const std::vector<double> c1 = {5e-6, 1e-5, 1e-4, 2e-4, 1e-3, 5e-6};
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < c1.size(); ++k) {
    char line[96];
    // Only species 1 gets values; the other four columns are zero. The first line reads " 1 0.1
    // 1.0 5.000000E-06 0 0 0 0".
    std::snprintf(line, sizeof line, " %zu %.1f 1.0 %.6E 0 0 0 0", k + 1,
                  0.1 * static_cast<double>(k + 1), c1[k]);
    lines.push_back(line);
  }
  using Y = std::function<double(double c, double total)>;
  const Y conc = [](double c, double) { return c; };
  const Y log_conc = [](double c, double) { return std::log10(c); };
  const Y fraction = [](double c, double total) { return c / total; };
  const Y log_fraction = [](double c, double total) { return std::log10(c / total); };
  const struct {
    int type;
    std::size_t first_line;  // from 1
    bool against_total;
    Y y;
    const char* y_title;
    const char* subtitle;
  } cases[] = {
      {1, 2, false, conc, " SPECIES Conc", "Species concentration vs. POSITION"},
      {2, 4, false, log_conc, " LOG[SPECIES Conc]", "LOG(species concentration) vs. POSITION"},
      {3, 2, false, fraction, " SPECIES Wt Fr", "Species Weight fraction vs. POSITION"},
      {4, 4, false, log_fraction, " LOG[SPECIES Wt Fr]",
       "LOG(species weight fraction) vs. POSITION"},
      {5, 2, true, conc, " SPECIES Conc", "Species concentration vs. TOTAL concentration"},
      {6, 4, true, log_conc, " LOG[SPECIES Conc]",
       "LOG(species concentration) vs. TOTAL concentration"},
      {7, 2, true, fraction, " SPECIES Wt Fr", "Species weight fraction vs. TOTAL concn"},
      {8, 4, true, log_fraction, " LOG[SPECIES Wt Fr]",
       "LOG(species weight fraction) vs. TOTAL concn"},
  };
  ScratchDir dir;
  start_graph_engine(dir);
  write_file(dir.file("conc.txt"), file_header() + block(1, lines, kConcCaption));
  plot_list({1});
  // A reference and not a copy, so every pass of the loop reads the titles as the latest call left
  // them.
  const PlotBlock& pb = the_analysis().plots.plot_block;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Clears away the plot file of the type before, so that a stale one cannot pass for this
    // graph's. On the first pass there is none, which remove() accepts.
    std::filesystem::remove(dir.file("PLOT.DAT"));
    ASSERT_EQ(call_con_graph(1, c.type, false, "conc.txt"), 0);
    const auto pts = curve(1);
    // From the starting line to the last one, both included: 6 - 2 + 1 = 5 points for type 1 and 6
    // - 4 + 1 = 3 for type 2. This must be an ASSERT, since the loop below uses the size to index
    // c1.
    ASSERT_EQ(pts.size(), c1.size() - c.first_line + 1);
    for (std::size_t p = 0; p < pts.size(); ++p) {
      const std::size_t k = c.first_line + p;  // the line, from 1
      const double total = 0.1 * static_cast<double>(k);
      EXPECT_FLOAT_EQ(pts[p].first,
                      static_cast<float>(c.against_total ? total : static_cast<double>(k)));
      EXPECT_FLOAT_EQ(pts[p].second, static_cast<float>(c.y(c1[k - 1], total)));
    }
    EXPECT_EQ(pb.x_title.trimmed(),
              c.against_total ? " Total Concentration" : "      XI = R^2/2 (cm^2)");
    EXPECT_EQ(pb.y_title.trimmed(), c.y_title);
    // Compared over the full 90 columns, so that the end of a longer subtitle from an earlier type
    // would be noticed.
    EXPECT_EQ(pb.subtitle.full(), pad(c.subtitle, 90));
  }
}

TEST(SpeciesGraph, ReadsTheConcentrationFileTheEngineWroteWhateverItsExponents) {
  ScratchDir dir;
  start_graph_engine(dir);
  hand_over({{"a.dat", {{6.0, 0.5}, {6.1, 0.5}, {6.2, 0.5}}}});
  check_init();
  // A dimer too scarce for a two-digit exponent (about 5e-150) stands in the
  // column before the trimer, which the graph shows.
  const double ln_c1 = std::log(1e-3);
  // With ln_c1 = ln(1e-3), the dimer comes to exp(2 ln_c1 - 330), about 4.8e-150, at XI 6.0. The
  // trimer's -2 ln_c1 brings it back to exp(ln_c1) = 1e-3 there, well above the threshold.
  Params()
      .set(301, 1.0)
      .set(302, 2.0)
      .set(303, 3.0)
      .set(306, 0.0)
      .set(51, ln_c1)
      .set(101, -330.0)
      .set(151, -2.0 * ln_c1)
      .send();
  // 99 is neither success nor a likely code, so a call that leaves result untouched fails the
  // check below.
  int32_t flag = 0, result = 99;
  NameField name = name_field("~confile.tmp");
  moments(&flag, &result, name.data());
  ASSERT_EQ(result, 0);
  // Guards the premise of the test: without a three-digit exponent in the file, the reading below
  // would prove nothing about such numbers.
  ASSERT_NE(read_file(dir.file("~confile.tmp")).find("-150 "), std::string::npos)
      << read_file(dir.file("~confile.tmp"));
  plot_list({3});

  ASSERT_EQ(call_con_graph(1, 1, false, "~confile.tmp"), 0);

  // curve() counts places in the plot list, not species numbers; species 3 is the only one listed,
  // so it is curve 1.
  const auto c = curve(1);
  ASSERT_EQ(c.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    const double xi = 6.0 + 0.1 * static_cast<double>(k);
    EXPECT_NEAR(c[k].first, xi, 1e-5);
    // The trimer grows with three times the change in XI: 1e-3, then 1e-3 * exp(0.3) = 1.350e-3,
    // then 1e-3 * exp(0.6) = 1.822e-3.
    EXPECT_NEAR(c[k].second, std::exp(3.0 * (ln_c1 + xi - 6.0) - 2.0 * ln_c1), 1e-8);
  }
}

TEST(SpeciesGraph, LinesWithFewerColumnsServeTheSpeciesTheyHoldAndThreeNumbersEndTheBlock) {
  ScratchDir dir;
  start_graph_engine(dir);
  // Species n is number n + 3 of a line. The second line stops at species 2 and the third at
  // species 3; the fourth has no species and closes the block, so the complete fifth line must not
  // be plotted.
  write_file(dir.file("conc.txt"), file_header() + block(1,
                                                         {
                                                             " 1 0.5 1.0 1e-3 1e-3 1e-3 1e-3 1e-3",
                                                             " 2 0.5 1.0 1e-3 1e-3",
                                                             " 3 0.5 1.0 1e-3 1e-3 1e-3",
                                                             " 4 0.5 1.0",
                                                             " 5 0.5 1.0 1e-3 1e-3 1e-3 1e-3 1e-3",
                                                         },
                                                         kConcCaption));
  plot_list({1, 3});
  ASSERT_EQ(call_con_graph(1, 1, false, "conc.txt"), 0);
  auto xs = [](const std::vector<std::pair<float, float>>& pts) {
    std::vector<float> x;
    for (const auto& p : pts) x.push_back(p.first);
    return x;
  };
  EXPECT_EQ(xs(curve(1)), (std::vector<float>{1, 2, 3}));
  // The second curve is species 3. The short line at XI 2 leaves a gap but does not end the curve.
  EXPECT_EQ(xs(curve(2)), (std::vector<float>{1, 3}));
}

TEST(SpeciesGraph, ALongBlockIsThinnedForEachSpeciesFromItsOwnStart) {
  ScratchDir dir;
  start_graph_engine(dir);
  const int lines = 3000, second_starts = 1000;
  std::vector<std::string> block_lines;
  for (int k = 0; k < lines; ++k)
    block_lines.push_back(" " + std::to_string(k) + " 0.5 1.0 1e-3 " +
                          (k >= second_starts ? "1e-3" : "0") + " 0 0 0");
  write_file(dir.file("conc.txt"), file_header() + block(1, block_lines, kConcCaption));
  plot_list({1, 2});
  ASSERT_EQ(call_con_graph(1, 1, false, "conc.txt"), 0);

  const auto c1 = curve(1);
  ASSERT_EQ(c1.size(), static_cast<std::size_t>(kCurvePoints));
  // Thinning has to keep both ends of the curve, here XI 0 and 2999.
  EXPECT_EQ(c1.front().first, 0.0f);
  EXPECT_EQ(c1.back().first, static_cast<float>(lines - 1));
  const auto c2 = curve(2);
  ASSERT_EQ(c2.size(), static_cast<std::size_t>(lines - second_starts)) << "fits whole";
  EXPECT_EQ(c2.front().first, static_cast<float>(second_starts));
  EXPECT_EQ(c2.back().first, static_cast<float>(lines - 1));
}

TEST(SpeciesGraph, NoPointsToPlotFailsWithoutAPlotFile) {
  const std::string two_lines =
      block(1, {" 1 0.5 1.0 1e-3 0 0 0 0", " 2 0.5 1.0 1e-3 0 0 0 0"}, kConcCaption);
  // Four ways to end up without a curve. In the last one the value does pass the threshold, but
  // one point is not enough; two are, as the title test further down relies on.
  const struct {
    const char* what;
    std::string file;
    int ds;
    std::vector<int32_t> species;
  } cases[] = {
      {"no block for the set", two_lines, 3, {1}},
      {"no species asked for", two_lines, 1, {}},
      {"never reaches the threshold", two_lines, 1, {2}},
      {"a single point", block(1, {" 1 0.5 1.0 1e-3 0 0 0 0"}, kConcCaption), 1, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder and engine start per case, so that the files checked below can only come from
    // this call.
    ScratchDir dir;
    const auto out = start_graph_engine(dir);
    RecordingList list;
    list.attach();
    write_file(dir.file("conc.txt"), file_header() + c.file);
    plot_list(c.species);
    FixedClock clock;

    EXPECT_EQ(call_con_graph(c.ds, 1, true, "conc.txt"), 1);

    EXPECT_FALSE(std::filesystem::exists(dir.file("PLOT.DAT")));
    // The output file gets the stamp and keeps the blank after the message; the fit log has the
    // message without a stamp.
    const std::vector<std::string> log = {"", " 09:05:07.45 On 03/04/2001   ", "",
                                          "  No Points to Plot!  PLOTTING ERROR! "};
    EXPECT_EQ(read_lines(out), log);
    EXPECT_EQ(trimmed_lines(list.lines()),
              (std::vector<std::string>{"  No Points to Plot!  PLOTTING ERROR!", ""}));
  }
}

// This failure is reported in both the output file and the fit log, without a stamp, so no fixed
// clock is needed.
TEST(SpeciesGraph, AMissingConcentrationFileFails) {
  ScratchDir dir;
  const auto out = start_graph_engine(dir);
  RecordingList list;
  list.attach();
  plot_list({1});

  EXPECT_EQ(call_con_graph(1, 1, false, "absent.tmp"), 1);

  EXPECT_EQ(read_lines(out),
            std::vector<std::string>{" ERROR in opening concentration file: absent.tmp"});
  EXPECT_EQ(trimmed_lines(list.lines()),
            (std::vector<std::string>{"", " ERROR in opening concentration file: absent.tmp"}));
  EXPECT_FALSE(std::filesystem::exists(dir.file("PLOT.DAT")));
}

TEST(SpeciesGraph, TypesAndSpeciesOutsideTheTablesAreRefused) {
  // The concentration file would give a proper graph for species 1 and 2, so only the bad number
  // can cause the refusal. One bad species refuses the whole call, even beside a valid one.
  const struct {
    int type;
    std::vector<int32_t> species;
    const char* line;
  } cases[] = {
      {0, {1}, " Species graph type 0 refused: the types are 1 to 8."},
      {9, {1}, " Species graph type 9 refused: the types are 1 to 8."},
      {1, {1, 6}, " Species number 6 refused: the species are 1 to 5."},
      {1, {0, 2}, " Species number 0 refused: the species are 1 to 5."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ScratchDir dir;
    const auto out = start_graph_engine(dir);
    RecordingList list;
    list.attach();
    write_file(
        dir.file("conc.txt"),
        file_header() +
            block(1, {" 1 0.5 1.0 1e-3 1e-3 0 0 0", " 2 0.5 1.0 1e-3 1e-3 0 0 0"}, kConcCaption));
    plot_list(c.species);

    EXPECT_EQ(call_con_graph(1, c.type, false, "conc.txt"), 1);

    EXPECT_FALSE(std::filesystem::exists(dir.file("PLOT.DAT")));
    // The refusal goes to the fit log alone: the output file is not even created, unlike with a
    // missing concentration file.
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(trimmed_lines(list.lines()), std::vector<std::string>{c.line});
  }
}

TEST(SpeciesGraph, TheTitleShowsWhatFindsRoom) {
  // In the first case " Outfile: " and the name take 10 + 70 = 80 columns, which leaves 10 of the
  // 90 for " For Data ", and trimming drops its last blank.
  const struct {
    std::size_t name_length;
    std::string after_name;
  } cases[] = {
      {70, " For Data"},                          // cut at 90 columns: no room for anything else
      {50, " For Data Set:  2,"},                 // the set, but no room for the species
      {30, " For Data Set:  2,  Species #  1,"},  // one species before the title is full
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name_length);
    ScratchDir dir;
    init_iount();
    // The four characters of ".log" count towards the length, hence the subtraction.
    const std::string name = std::string(c.name_length - 4, 'o') + ".log";
    NameField f = name_field(name);
    init_namwr(f.data());
    write_file(
        dir.file("conc.txt"),
        file_header() +
            block(2, {" 1 0.5 1.0 1e-3 0 1e-3 0 0", " 2 0.5 1.0 1e-3 0 1e-3 0 0"}, kConcCaption));
    plot_list({1, 3});
    ASSERT_EQ(call_con_graph(2, 1, false, "conc.txt"), 0);
    EXPECT_EQ(the_analysis().plots.plot_block.title.trimmed(), " Outfile: " + name + c.after_name);
  }
}

}  // namespace
}  // namespace tolv::test
