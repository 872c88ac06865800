// Reading data files through the export, as the program loads them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/support/case_names.h"
#include "engine/support/engine_test_support.h"
#include "state/analysis.h"

namespace tolv::test {
namespace {

// S must not be longer than WIDTH, because the unsigned subtraction would wrap to a huge count.
// The default is the width of the line window, which is how skipped lines are echoed.
std::string padded(const std::string& s, std::size_t width = 133) { return s + std::string(width - s.size(), ' '); }

// The fit-log list gets each line in a blank-filled buffer; these are the
// lines as they read.
std::vector<std::string> shown(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (std::string line : lines) {
    // For a line of blanks only, find_last_not_of gives npos, and adding 1 wraps it to 0, so the
    // whole line is erased and an empty string remains.
    line.erase(line.find_last_not_of(' ') + 1);
    out.push_back(line);
  }
  return out;
}

// Each test gets its own folder, output file, recording list and empty point tables. The loads
// within one test share them, so points and log lines add up from load to load unless a test
// resets them.
class Getdatar : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = start_engine(dir_);
    list_.attach();
  }

  // The flag goes over by pointer, with -1 for on and 0 for off. Tests that don't call this see
  // only the summary lines and no echo of skipped lines.
  void full_output(bool on) {
    int32_t f = on ? -1 : 0;
    set_fflag(&f);
  }

  // Writes CONTENT as file NAME and loads it as data set DS.
  void load(const std::string& name, const std::string& content, int32_t ds = 1) {
    write_file(dir_.file(name), content);
    load_existing(dir_.file(name).string(), ds);
  }
  void load_existing(const std::string& path, int32_t ds = 1) {
    // The field is a local array because getdatar writes into it: trailing NULs come back as
    // blanks, as the NulCleanup cases show.
    NameField f = name_field(path);
    // npts goes both ways: the new points are placed after the count passed in, and the raised
    // count comes back in t_. That is how a second load appends to the first.
    getdatar(t_.points.data(), t_.sets.data(), &t_.npts, &ds, f.data());
  }

  ScratchDir dir_;
  RecordingList list_{10};
  std::filesystem::path out_;
  PointTables t_;
};

// The rooms left follow from the limits of 102399 points and 50 sets: 102399 - 3 = 102396 and 50 -
// 3 = 47. The set figure comes from the set number 3, although only one file was loaded. The log
// opens with the point count before the load, here 0.
TEST_F(Getdatar, SummaryLinesInOutputFileAndFitLog) {
  load("scan.dat",
       "SegB\r\n"
       "R 2 20.0 10000 0003501 3.3160E09 280 32\r\n"
       "   6.0000   0.2500\r\n"
       "   6.0100   0.2600\r\n"
       "   6.0200   0.2700\r\n",
       3);
  const std::string name = dir_.file("scan.dat").string();
  EXPECT_EQ(read_lines(out_), (std::vector<std::string>{
                                  " This was file  " + name,
                                  " 3 Data points read for this data set",
                                  " 102396 More points can be read in",
                                  " 47 More data sets can be read in",
                              }));
  EXPECT_EQ(shown(list_.lines()), (std::vector<std::string>{
                               "    0",
                               "This was file " + name,
                               "    3  Data points read for this data set",
                               "102396 More points can be read in",
                               "  47   More data sets can be read in",
                           }));
}

TEST_F(Getdatar, FullOutputEchoesSkippedLinesAndListsTheInputData) {
  full_output(true);
  load("scan.dat",
       "SegB\n"
       "R 2 20.0 10000 0003501 3.3160E09 280 32\n"
       "   6.0000   0.2500\n"
       "   ! operator note\n"
       "  25.0000   1.5000   2.0\n");
  const std::string name = dir_.file("scan.dat").string();
  EXPECT_EQ(read_lines(out_), (std::vector<std::string>{
                                  " " + padded("SegB"),
                                  " " + padded("R 2 20.0 10000 0003501 3.3160E09 280 32"),
                                  " " + padded("! operator note"),
                                  " This was file  " + name,
                                  " 2 Data points read for this data set",
                                  " 102397 More points can be read in",
                                  " 49 More data sets can be read in",
                                  " INPUT DATA",
                                  "   I     Y          X          XW",
                                  "   1  2.500E-01  1.800E+01  1.000E+00",
                                  "   1  1.500E+00  2.500E+01  1.000E+00",
                              }));
}

TEST_F(Getdatar, AppendsPointsAndKeepsACopyOfTheWholeTables) {
  for (auto& p : t_.points) p.Deviation = 42.0;  // the reader never writes this field
  load("one.dat", "6.5000 1.2345\n5.0000 0.5000\n8.0000 0.7000\n7.9999 0.8000\n6.1000 0.4000 0\n", 1);
  load("two.dat", "   6.5000   2.0000\n", 2);

  ASSERT_EQ(t_.npts, 6);
  struct Expected { double y, xi; int32_t set; };
  // An x between 5 and 8 is stored as x * x / 2, so 6.5 gives 42.25 / 2 = 21.125 and 6.1 gives
  // 18.605. The bounds themselves, 5.0 and 8.0, are kept unchanged, and 7.9999 checks the near
  // side of the upper one.
  const Expected expected[] = {{1.2345, 21.125, 1}, {0.5, 5.0, 1},         {0.7, 8.0, 1},
                               {0.8, 7.9999 * 7.9999 * 0.5, 1}, {0.4, 18.605, 1}, {2.0, 21.125, 2}};
  const Analysis& a = the_analysis();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_DOUBLE_EQ(t_.points[i].Conc, expected[i].y);
    EXPECT_DOUBLE_EQ(t_.points[i].Xi, expected[i].xi);
    // The weight is 1.0 even for the fifth line, whose third value is 0.
    EXPECT_EQ(t_.points[i].Weight, 1.0);
    EXPECT_EQ(t_.points[i].Deviation, 42.0);
    EXPECT_EQ(t_.sets[i], expected[i].set);
    // The engine's accessors count from 1, the caller's tables from 0.
    EXPECT_EQ(a.points.point_data(i + 1).Xi, t_.points[i].Xi);
    EXPECT_EQ(a.points.point_set(i + 1), expected[i].set);
  }
  EXPECT_EQ(a.points.point_data(7).Deviation, 42.0);  // the whole table is copied
  EXPECT_EQ(a.points.npts, 6);
  EXPECT_EQ(a.files.nds, 2);
  EXPECT_EQ(a.files.orig_file_names(2).trimmed(), dir_.file("two.dat").string());
  EXPECT_EQ(a.files.data_file_names(1).trimmed(), dir_.file("one.dat").string());
}

TEST_F(Getdatar, PointLimitTakesWhatFitsAndReportsNoRoomLeft) {
  std::string content;
  for (int i = 0; i < 200; ++i) content += "   6.5000   " + std::to_string(i) + ".000\n";
  t_.npts = 102300;
  load("big.dat", content, 4);
  EXPECT_EQ(t_.npts, 102399);
  EXPECT_DOUBLE_EQ(t_.points[102398].Conc, 98.0);
  EXPECT_EQ(t_.points[102399].Conc, 0.0);  // the scratch record stays untouched
  EXPECT_EQ(shown(list_.lines())[2], "   99  Data points read for this data set");
  EXPECT_EQ(shown(list_.lines())[3], "     0 More points can be read in");
  EXPECT_EQ(read_lines(out_)[2], " 0 More points can be read in");

  // A full table reads no line of the next file.
  load("more.dat", "   6.5000   1.0000\n", 5);
  EXPECT_EQ(t_.npts, 102399);
  // Each load that opens its file sends five lines to the log, so the second load's point count is
  // at 5 + 2 = 7.
  EXPECT_EQ(shown(list_.lines())[7], "    0  Data points read for this data set");
}

// A failed open must leave both sides alone: the caller's tables and count, and the engine's copy,
// set count and stored names. Only the messages are added.
TEST_F(Getdatar, MissingFileIsReportedAndChangesNothing) {
  load("one.dat", "   6.5000   1.0000\n   6.6000   1.1000\n", 1);
  // Emptied so that the last check sees only what the failed load sends.
  list_.clear();
  const auto before = read_lines(out_);
  const Analysis& a = the_analysis();
  const FileName orig2 = a.files.orig_file_names(2), data2 = a.files.data_file_names(2);
  // A changed caller's table shows whether the engine copied it again.
  t_.points[0].Conc = 99.0;
  const std::vector<DataPoint> points = t_.points;

  const std::string missing = dir_.file("nowhere.dat").string();
  load_existing(missing, 2);

  EXPECT_EQ(t_.npts, 2);
  EXPECT_EQ(std::memcmp(points.data(), t_.points.data(), points.size() * sizeof(DataPoint)), 0);
  // Index 2 is where the next point would have gone after the two already loaded.
  EXPECT_EQ(t_.sets[2], 0);
  EXPECT_EQ(a.points.npts, 2);
  // Still the 1.0 from the first load and not the 99.0 put in the caller's table since, so the
  // tables were not copied again.
  EXPECT_EQ(a.points.point_data(1).Conc, 1.0);
  EXPECT_EQ(a.files.nds, 1);
  EXPECT_EQ(a.files.orig_file_names(2).full(), orig2.full());
  EXPECT_EQ(a.files.data_file_names(2).full(), data2.full());

  std::vector<std::string> expected = before;
  expected.push_back(" Error opening file " + missing);
  EXPECT_EQ(read_lines(out_), expected);
  EXPECT_EQ(shown(list_.lines()), (std::vector<std::string>{"    2", "Error opening file " + missing}));
}

TEST_F(Getdatar, FoldersDevicesAndUnusableNamesCannotBeOpened) {
  const std::string folder = dir_.path().string();
  load_existing(folder);
  load_existing("/dev/zero");  // would be one endless line
  std::string with_nul = dir_.file("a.dat").string();
  write_file(with_nul, "   6.5000   1.0000\n");
  with_nul.insert(with_nul.size() - 4, 1, '\0');  // would open "a" cut short by the NUL
  // With this file in place, a name cut at the NUL would open it and raise npts to 1, so the check
  // for 0 below would notice.
  write_file(dir_.file("a"), "   6.5000   1.0000\n");
  load_existing(with_nul);
  // An empty name gives a field of blanks, and the message then ends right after its fixed text.
  load_existing("");

  EXPECT_EQ(t_.npts, 0);
  const auto lines = read_lines(out_);
  EXPECT_EQ(lines, (std::vector<std::string>{" Error opening file " + folder, " Error opening file /dev/zero",
                                             " Error opening file " + with_nul, " Error opening file "}));
}

// Opening a FIFO for reading waits until something writes to it: the
// program would hang for good on a data file chosen by mistake.
TEST_F(Getdatar, AFifoIsRefusedAtOnce) {
  const std::string fifo = dir_.file("scan.dat").string();
  // The test must stop here if the FIFO can't be made, since a missing file gives the same error
  // line and the checks below would pass without testing anything.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  load_existing(fifo);
  EXPECT_EQ(t_.npts, 0);
  EXPECT_EQ(read_lines(out_), std::vector<std::string>{" Error opening file " + fifo});
  EXPECT_EQ(shown(list_.lines()).back(), "Error opening file " + fifo);
}

// No data file comes near 64 MB; a larger file is refused before it is read.
TEST_F(Getdatar, AFileLargerThanAnyDataFileIsRefused) {
  const std::filesystem::path big = dir_.file("big.dat");
  write_file(big, "   6.5000   1.0000\n");
  // The file grows to 65 MB, just over the limit, but still starts with a valid line, so reading
  // it would give at least one point.
  std::filesystem::resize_file(big, std::uintmax_t{65} << 20);
  load_existing(big.string());
  EXPECT_EQ(t_.npts, 0);
  EXPECT_EQ(read_lines(out_), std::vector<std::string>{" Error opening file " + big.string()});
}

// A negative point count comes back unchanged with nothing taken. Set number 100 has no name slot,
// yet the point is still stored with that number in the caller's table, and the name in slot 1
// stays as it was.
TEST_F(Getdatar, CountsOutsideTheTablesWriteNothingOutsideThem) {
  write_file(dir_.file("one.dat"), "   6.5000   1.0000\n");
  const FileName kept = the_analysis().files.orig_file_names(1);
  t_.npts = -5;
  load_existing(dir_.file("one.dat").string(), 0);
  EXPECT_EQ(t_.npts, -5);
  t_.npts = 0;
  load_existing(dir_.file("one.dat").string(), 100);
  EXPECT_EQ(t_.npts, 1);
  EXPECT_EQ(t_.sets[0], 100);
  EXPECT_EQ(the_analysis().files.orig_file_names(1).full(), kept.full());
}

TEST_F(Getdatar, EngineKeepsCountsOnlyAsFarAsItsTablesReach) {
  // The caller's counts come back as they were, but the analysis started on
  // them must not run its loops past the point table or the slot layout.
  write_file(dir_.file("one.dat"), "   6.5000   1.0000\n");
  // Both numbers are beyond the limits. The caller gets 200000 back, while the engine keeps 102399
  // points and 50 sets, and parvex4_5 takes its last point from the engine's count. Negative
  // numbers, tried afterwards, are kept as 0.
  t_.npts = 200000;
  load_existing(dir_.file("one.dat").string(), 100);
  EXPECT_EQ(t_.npts, 200000);
  const Analysis& a = the_analysis();
  EXPECT_EQ(a.points.npts, 102399);
  EXPECT_EQ(a.files.nds, 50);
  parvex4_5();
  EXPECT_EQ(a.points.fit_last_point, 102399);

  t_.npts = -7;
  load_existing(dir_.file("one.dat").string(), -2);
  EXPECT_EQ(a.points.npts, 0);
  EXPECT_EQ(a.files.nds, 0);
}

// Damaged and oddly ended files are read by the same rules.
struct RobustCase {
  const char* what;
  std::string content;
  // The number of points expected in the table after loading into an empty one.
  int32_t points;
};

class RobustReading : public Getdatar, public ::testing::WithParamInterface<RobustCase> {};

TEST_P(RobustReading, ReadsByTheRules) {
  load("odd.dat", GetParam().content);
  EXPECT_EQ(t_.npts, GetParam().points) << GetParam().what;
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string binary_content() {
  std::mt19937 gen(7);
  std::string s;
  for (int i = 0; i < 20000; ++i) s += static_cast<char>(gen() & 0xff);
  return s;
}

// In the "CR LF after 132 characters" case, 117 blanks and 15 characters of text make 132, so the
// CR is the 133rd. A NUL spoils only the line it is in, which leaves two of three points. In the
// long line the window keeps 114 of the sevens as a positive third value, so the point is still
// taken.
INSTANTIATE_TEST_SUITE_P(
    Files, RobustReading,
    ::testing::Values(
        RobustCase{"empty", "", 0},
        RobustCase{"no final line break", "   6.5000   1.0000\n   6.6000   1.1000", 2},
        RobustCase{"CR LF", "   6.5000   1.0000\r\n   6.6000   1.1000\r\n", 2},
        RobustCase{"CR LF without the last LF", "   6.5000   1.0000\r\n   6.6000   1.1000\r", 2},
        // The CR falls inside the 133 counting characters and must not stick to the last value.
        RobustCase{"CR LF after 132 characters", std::string(117, ' ') + "6.5000   1.0000\r\n", 1},
        RobustCase{"NUL byte", "   6.5000   1.0000\n   6.6" + std::string(1, '\0') + "000   1.1000\n   6.7000   1.2000\n", 2},
        RobustCase{"NUL bytes only", std::string(300, '\0'), 0},
        RobustCase{"line of 10000 characters",
                   "   6.5000   1.0000\n   6.6000   1.1000 " + std::string(10000, '7') + "\n   6.7000   1.2000\n", 3}),
    [](const ::testing::TestParamInfo<RobustCase>& info) { return case_name(info.param.what); });

TEST_F(Getdatar, BinaryContentNeverOverrunsTheTable) {
  // Whatever random bytes give, every point taken is a sound point.
  load("noise.bin", binary_content());
  EXPECT_GE(t_.npts, 0);
  // A NaN would fail this comparison too, so it checks more than the sign.
  for (int i = 0; i < t_.npts; ++i) EXPECT_GT(t_.points[i].Xi, 0.0);
}

struct NameCase {
  std::string field;  // the start of the 127-character field, the rest blanks
  std::string cleaned;
};

class NulCleanup : public Getdatar, public ::testing::WithParamInterface<NameCase> {};

// No x.dat exists in the scratch folder, so the open fails here; the field is cleaned all the
// same.
TEST_P(NulCleanup, TurnsUpToThreeTrailingNulsIntoBlanks) {
  NameField f = name_field(GetParam().field);
  int32_t ds = 1;
  getdatar(t_.points.data(), t_.sets.data(), &t_.npts, &ds, f.data());
  // The full field is compared by length, so a NUL left anywhere in it counts as a difference.
  EXPECT_EQ(std::string(f.data(), f.size()), std::string(name_field(GetParam().cleaned).data(), TOLV_NAME_LEN));
}

// Blanks among the trailing NULs are passed over. With four NULs the last three become blanks and
// the first stays, and a NUL inside the name is left alone.
INSTANTIATE_TEST_SUITE_P(
    Names, NulCleanup,
    ::testing::Values(NameCase{std::string("x.dat\0\0  ", 9), "x.dat"},
                      NameCase{std::string("x.dat\0\0\0", 8), "x.dat"},
                      NameCase{std::string("x.dat\0\0\0\0", 9), std::string("x.dat\0", 6)},
                      NameCase{std::string("x\0y.dat", 7), std::string("x\0y.dat", 7)},
                      NameCase{std::string("x.dat\0 \0", 8), "x.dat"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return case_name(info.param.field, info.index); });

TEST_F(Getdatar, CleanedNameOpensTheFileAndIsKept) {
  write_file(dir_.file("x.dat"), "   6.5000   1.0000\n");
  // The name has no folder, so it is found only because ScratchDir makes its folder the current
  // directory.
  NameField f = name_field(std::string("x.dat\0\0", 7));
  int32_t ds = 1;
  getdatar(t_.points.data(), t_.sets.data(), &t_.npts, &ds, f.data());
  EXPECT_EQ(t_.npts, 1);
  EXPECT_EQ(the_analysis().files.orig_file_names(1).full(), std::string_view(name_field("x.dat").data(), 127));
}

}  // namespace
}  // namespace tolv::test
