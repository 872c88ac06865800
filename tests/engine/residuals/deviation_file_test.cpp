/*
 * Checks the text file that collects a fit's deviations, from switching saving on to switching it
 * off. save_dev starts or stops saving and writes the header, residual_plots appends one table per
 * call, and both work on the single analysis behind the_analysis(). The tests therefore load
 * points first, then start saving, then write tables, and compare the result with exact lines.
 * Failure cases check that a refused or broken file leaves saving off and the surviving text
 * intact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "fit/residual_plots.h"
#include "output/output_file.h"
#include "output/timestamp.h"
#include "state/analysis.h"

namespace tolv::test {
namespace {

// The 459 milliseconds show that the stamp cuts to hundredths: kStamp expects 07.45, where
// rounding would give 07.46. Month 3 and day 4 differ so that a swapped date order would show.
LocalTime fixed_clock() { return LocalTime{2001, 3, 4, 9, 5, 7, 459}; }

// Fills a name with blanks to 127 characters. The name must not be longer: the subtraction is
// unsigned, so a 128 character path would wrap to a huge count and the string constructor would
// throw.
std::string padded(const std::string& s) { return s + std::string(127 - s.size(), ' '); }

const std::string kStamp = " 09:05:07.45 On 03/04/2001   ";
const std::string kTitle = "Tolvane-2 v2.0  ";

class DeviationFileTest : public ::testing::Test {
 protected:
  // Here dev_ is only a path; the file itself first appears when start_saving writes its title
  // line.
  void SetUp() override {
    set_local_clock(&fixed_clock);
    out_ = start_engine(dir_);
    dev_ = dir_.file("devs.txt");
  }
  // Runs after every test, even one that never started saving or already stopped it. Stopping here
  // comes before the fixture's members are destroyed, so saving is off by the time dir_ goes, and
  // neither the fixed clock nor the saving state reaches the next test.
  void TearDown() override {
    int32_t off = 0;
    NameField f = name_field(dev_.string());
    save_dev(&off, f.data());
    set_local_clock(nullptr);
  }

  // Two working sets from the files alpha.dat and beta.dat, fitted with
  // baselines 100 and 10, their deviations as a fit leaves them.
  void two_fitted_sets() {
    for (int32_t k : {1, 2}) {
      NameField f = name_field(dir_.file(k == 1 ? "alpha.dat" : "beta.dat").string());
      setnew_fname(&k, f.data());
    }
    PointTables t;
    const DataPoint pts[] = {{101.0, 1.0, 0.0, 6.5}, {102.5, 1.0, 0.0, 6.6}, {12.0, 1.0, 0.0, 7.0},
                             {14.0, 1.0, 0.0, 7.1}};
    const double devs[] = {0.5, -0.25, 0.125, -1.5};
    // The tables passed in count from 0, while point_data and the parameter accessors below count
    // from 1. Points 0 and 1 go to set 1, points 2 and 3 to set 2.
    for (int i = 0; i < 4; ++i) {
      t.points[i] = pts[i];
      t.sets[i] = i < 2 ? 1 : 2;
    }
    int32_t n = 4, nds = 2;
    int32_t orig[] = {1, 2};
    setup_data(t.points.data(), t.sets.data(), &n, &nds, orig);
    Analysis& a = the_analysis();
    // Deviations are written straight into the engine's own points, so this has to follow
    // setup_data, which hands those points over.
    for (int i = 1; i <= 4; ++i) a.points.point_data(i).Deviation = devs[i - 1];
    a.params.param_values(1) = 100.0;
    a.params.param_values(2) = 10.0;
    // Only the first baseline gets limits. The other parameters keep zero limits, which is what
    // the defaults of param_line expect.
    a.params.param_low(1) = 99.5;
    a.params.param_high(1) = 100.5;
    a.params.fit_param_names = a.params.param_names;  // as every fit does first
  }

  // save_dev has to append: the title written here must still be the first line once the header
  // stands below it. A flag of -1 switches saving on and 0 switches it off.
  void start_saving(const std::filesystem::path& p) {
    write_file(p, kTitle + "\n");  // the program's title line comes first
    int32_t on = -1;
    NameField f = name_field(p.string());
    save_dev(&on, f.data());
  }

  // What the fit writes after limits: the tables against the concentration
  // and against XI of each set, with the output file held open.
  void fit_tables() {
    Analysis& a = the_analysis();
    OutputFile out(a);
    // Index 0 is the table against concentration over all sets; 1 to nds are the tables against
    // XI, one set each.
    for (int j = 0; j <= a.files.nds; ++j) residual_plots(a, j);
  }

  ScratchDir dir_;
  std::filesystem::path out_;
  std::filesystem::path dev_;
};

// Builds one parameter row. Names must come in as nine characters and numbers as fifteen, blanks
// included, because the rows are compared exactly.
std::string param_line(const std::string& name, const std::string& v, const std::string& lo = "   0.000000E+00",
                       const std::string& hi = "   0.000000E+00") {
  return " " + name + " " + v + "  (" + lo + "     " + hi + " )";
}

TEST_F(DeviationFileTest, TwoDataSetsGiveTheHeaderAndTheTablesOfEveryFitWithLimits) {
  two_fitted_sets();
  start_saving(dev_);

  std::vector<std::string> expected = {
      kTitle,
      "",
      kStamp,
      "  The output file is  : " + padded(out_.string()),
      "  and input files are : " + padded(dir_.file("alpha.dat").string()),
      "                  and : " + padded(dir_.file("beta.dat").string()),
      "  ",
  };
  EXPECT_EQ(read_lines(dev_), expected);
  const std::vector<std::string> log = read_lines(out_);
  ASSERT_GE(log.size(), 3u);
  // Starting to save also leaves a note in the output file, so only its last three lines are
  // compared and whatever the engine logged earlier does not matter.
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
            (std::vector<std::string>{"", "", "  Deviations saved in file: " + padded(dev_.string())}));

  fit_tables();
  const std::string z = "   0.000000E+00";
  // Only the concentration table lists the parameters: two baselines, two Ln A, one row for each
  // of LnK2 to LnK5 and six general ones, 14 in all. Numbers carry two digits before the point, so
  // 0.5 appears as 50.00000E-02 and 101 as 10.10000E+01.
  const std::vector<std::string> tables = {
      "",
      kStamp,
      param_line("deltaY1  ", "   1.000000E+02", "   9.950000E+01", "   1.005000E+02"),
      param_line("deltaY2  ", "   1.000000E+01"),
      param_line(" Ln A1   ", z),
      param_line(" Ln A2   ", z),
      param_line("LnK2(1)  ", "  -9.999990E+03"),
      param_line("LnK3(1)  ", "  -9.999990E+03"),
      param_line("LnK4(1)  ", "  -9.999990E+03"),
      param_line("LnK5(1)  ", "  -9.999990E+03"),
      param_line(" sigma1  ", "   1.000000E+00"),
      param_line("   N2    ", "   2.000000E+00"),
      param_line("   N3    ", "   3.000000E+00"),
      param_line("   N4    ", "   4.000000E+00"),
      param_line("   N5    ", "   6.000000E+00"),
      param_line("   B     ", z),
      "",
      "",
      " Deviations as a function of dependent variable",
      "",
      " As a function of: [Y(i,j)], the input fringe displacements",
      "    50.00000E-02   10.10000E+01",
      "   -25.00000E-02   10.25000E+01",
      "    12.50000E-02   12.00000E+00",
      "   -15.00000E-01   14.00000E+00",
      "",
      kStamp,
      "",
      "",
      " Deviations as a function of independent variable  1",
      "",
      "    50.00000E-02   65.00000E-01",
      "   -25.00000E-02   66.00000E-01",
      "",
      kStamp,
      "",
      "",
      " Deviations as a function of independent variable  2",
      "",
      "    12.50000E-02   70.00000E-01",
      "   -15.00000E-01   71.00000E-01",
  };
  expected.insert(expected.end(), tables.begin(), tables.end());
  EXPECT_EQ(read_lines(dev_), expected);

  // Stopped: the file is closed and kept, and later fits add nothing.
  int32_t off = 0;
  NameField f = name_field(dev_.string());
  save_dev(&off, f.data());
  fit_tables();
  EXPECT_EQ(read_lines(dev_), expected);
}

// With var_offset set, each concentration is printed less its set's baseline: 101 - 100 = 1 and
// 102.5 - 100 = 2.5 for set 1, 12 - 10 = 2 and 14 - 10 = 4 for set 2. The deviations stay as they
// were.
TEST_F(DeviationFileTest, WithTheOffsetShownTheConcentrationLosesItsBaseline) {
  two_fitted_sets();
  the_analysis().options.var_offset = true;
  start_saving(dev_);
  const std::size_t header = read_lines(dev_).size();
  residual_plots(the_analysis(), 0);
  const std::vector<std::string> lines = read_lines(dev_);
  // Skips the header and 20 table lines: a blank, the stamp, 14 parameter rows, two blanks, the
  // heading and another blank. A change in the number of existing parameters shifts this offset.
  const std::vector<std::string> tail(lines.begin() + static_cast<std::ptrdiff_t>(header) + 20, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      " As a function of: [Y(i,j) - ANS(j)], the corrected input fringe displacements",
                      "    50.00000E-02   10.00000E-01",
                      "   -25.00000E-02   25.00000E-01",
                      "    12.50000E-02   20.00000E-01",
                      "   -15.00000E-01   40.00000E-01"}));
}

TEST_F(DeviationFileTest, OneDataSetNamesItsInputFile) {
  NameField name = name_field("solo.dat");
  int32_t k = 1;
  setnew_fname(&k, name.data());
  PointTables t;
  t.points[0] = DataPoint{1.0, 1.0, 0.0, 6.0};
  t.sets[0] = 1;
  int32_t n = 1, nds = 1, orig = 1;
  setup_data(t.points.data(), t.sets.data(), &n, &nds, &orig);
  start_saving(dev_);
  const std::vector<std::string> lines = read_lines(dev_);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], "  and input file is : " + padded("solo.dat"));
  EXPECT_EQ(lines[5], "  ");
}

// All three prefixes are 24 characters long, so the file names line up below each other. Three
// sets are the fewest that have a name which is neither first nor last.
TEST_F(DeviationFileTest, MiddleInputFilesStandBehindTwentyThreeBlanks) {
  PointTables t;
  const char* files[] = {"one.dat", "two.dat", "three.dat"};
  for (int32_t k = 1; k <= 3; ++k) {
    NameField name = name_field(files[k - 1]);
    setnew_fname(&k, name.data());
    t.points[static_cast<std::size_t>(k - 1)] = DataPoint{1.0, 1.0, 0.0, 6.0};
    t.sets[static_cast<std::size_t>(k - 1)] = k;
  }
  int32_t n = 3, nds = 3;
  int32_t orig[] = {1, 2, 3};
  setup_data(t.points.data(), t.sets.data(), &n, &nds, orig);
  start_saving(dev_);
  const std::vector<std::string> lines = read_lines(dev_);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()),
            (std::vector<std::string>{"  and input files are : " + padded("one.dat"),
                                      std::string(24, ' ') + padded("two.dat"),
                                      "                  and : " + padded("three.dat"), "  "}));
}

TEST_F(DeviationFileTest, NoWorkingDataSetNamesNoInputFile) {
  // Saving switched on before any data were handed over: there is no name
  // to list (a first and a last one would both be out of the table).
  start_saving(dev_);
  EXPECT_EQ(read_lines(dev_), (std::vector<std::string>{kTitle, "", kStamp,
                                                        "  The output file is  : " + padded(out_.string()), "  "}));
}

TEST_F(DeviationFileTest, TheOutputFileIsNeverTakenAsTheDeviationsFile) {
  two_fitted_sets();
  const std::vector<std::string> before = read_lines(out_);
  // The second spelling puts "/./" into the path, so comparing the two names as plain text would
  // miss that they are the same file.
  for (const std::filesystem::path& same : {out_, dir_.path() / "." / out_.filename()}) {
    int32_t on = -1;
    NameField f = name_field(same.string());
    save_dev(&on, f.data());
    EXPECT_FALSE(the_analysis().deviation.dev_on) << same;
  }
  // A refusal must come before anything is written, since even the usual note about saving would
  // change the output file.
  EXPECT_EQ(read_lines(out_), before);
  fit_tables();  // only the character plots reach the output file
  const std::vector<std::string> after = read_lines(out_);
  for (const std::string& line : after) EXPECT_EQ(line.find("Deviations as a function"), std::string::npos);
}

TEST_F(DeviationFileTest, AFileThatCannotBeOpenedLeavesSavingOff) {
  two_fitted_sets();
  const std::vector<std::string> before = read_lines(out_);
  int32_t on = -1;
  NameField f = name_field(dir_.file("no-such-folder/devs.txt").string());
  // The folder does not exist, so opening fails. The open has to be tested before dev_on is set
  // and before the note is logged.
  save_dev(&on, f.data());
  EXPECT_FALSE(the_analysis().deviation.dev_on);
  EXPECT_EQ(read_lines(out_), before);  // no note claiming the deviations are saved
  fit_tables();                         // and nothing to write them into
}

TEST_F(DeviationFileTest, StartingAgainMovesSavingToTheNewFile) {
  two_fitted_sets();
  start_saving(dev_);
  const auto second = dir_.file("devs2.txt");
  // Saving to the first file is still on here; the second call has to close that file itself.
  start_saving(second);
  residual_plots(the_analysis(), 1);
  EXPECT_EQ(read_lines(dev_).size(), 7u);  // header only, and closed
  EXPECT_GT(read_lines(second).size(), 7u);
  // Stops saving under the second file's own name, as TearDown passes dev_ instead.
  int32_t off = 0;
  NameField f = name_field(second.string());
  save_dev(&off, f.data());
}

}  // namespace
}  // namespace tolv::test

namespace tolv::test {
namespace {

// A full disk in the middle of a fit's tables: the file is cut back to the
// tables of earlier fits, saving stops, and the fit log says so.
TEST_F(DeviationFileTest, TablesCutOffByAFullDiskAreRemovedAndSavingStops) {
  RecordingList list;
  list.attach();
  two_fitted_sets();
  start_saving(dev_);
  Analysis& a = the_analysis();
  // Each fit's tables stand between a mark and a check. The mark comes first because the check
  // cuts back to what the file held at that point.
  mark_deviation_tables(a);
  fit_tables();  // one whole fit's tables
  check_deviation_tables(a);
  const std::string whole = read_file(dev_);
  ASSERT_TRUE(a.deviation.dev_on);

  mark_deviation_tables(a);
  {
    // Leaves room for 200 more bytes, less than a second set of the same tables needs, so writing
    // breaks off partway. The check runs while the limit still holds, and the limit ends with the
    // block.
    FileSizeLimit full_disk(whole.size() + 200);
    fit_tables();
    check_deviation_tables(a);
  }
  EXPECT_EQ(read_file(dev_), whole);
  EXPECT_FALSE(a.deviation.dev_on);
  bool reported = false;
  // The message must start at index 1, right after one leading character; a match elsewhere in the
  // line does not count.
  for (const std::string& line : list.lines())
    reported = reported || line.find(" ERROR in writing deviations file, saving stopped: " + dev_.string()) == 1;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace tolv::test
