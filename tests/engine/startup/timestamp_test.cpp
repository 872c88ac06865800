// The time stamp and the run header that opens an analysis in the output file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "output/output_file.h"
#include "output/run_header.h"
#include "output/timestamp.h"
#include "state/analysis.h"

namespace tolv::test {
namespace {

// The tests replace the engine's clock with this fixed time, so the stamp and the run header can
// be compared as exact text. StampTest starts the engine, installs the clock and can fill in input
// file names; the tests then write a stamp or a header and read the log or the fit-log list. The
// day, month and hour have single digits so that zero padding shows, and the milliseconds are
// chosen so that cutting and rounding differ.
LocalTime march_4_2001() { return LocalTime{2001, 3, 4, 9, 5, 7, 459}; }

class StampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = start_engine(dir_);
    set_local_clock(&march_4_2001);
  }
  // The clock setting is not part of the fixture and would outlast it, so the fixed time is given
  // up after each test.
  void TearDown() override { set_local_clock(nullptr); }

  void set_input_files(const std::vector<std::string>& names) {
    Analysis& a = the_analysis();
    // Sets the count and the names directly, without a hand-over, so the log stays free of other
    // lines. Names count from 1: names[0] goes to entry 1.
    a.files.nds = static_cast<int32_t>(names.size());
    for (std::size_t k = 0; k < names.size(); ++k)
      a.files.data_file_names(static_cast<int>(k + 1)).assign(names[k]);
  }

  ScratchDir dir_;
  std::filesystem::path log_;
};

TEST_F(StampTest, TimeIsCutToHundredths) {
  take_timestamp(the_analysis());
  // 459 ms gives .45, where rounding would give .46.
  EXPECT_EQ(the_analysis().options.time_text.full(), "09:05:07.45");
  // The date comes month first and is padded to 13 characters, three of them blanks.
  EXPECT_EQ(the_analysis().options.date_text.full(), "03/04/2001   ");
}

TEST_F(StampTest, FileGetsAnEmptyLineAndTheStamp) {
  {
    OutputFile out(the_analysis());
    write_timestamp(the_analysis(), out);
  }
  // In the file the date keeps its trailing blanks, and an empty line sets the stamp off from
  // earlier text.
  EXPECT_EQ(read_file(log_), "\n 09:05:07.45 On 03/04/2001   \n");
}

TEST_F(StampTest, FitLogGetsTheStampWithoutTheDatesBlanks) {
  RecordingList list;
  list.attach();
  write_timestamp(the_analysis());
  ASSERT_EQ(list.lines().size(), 1u);
  const std::string stamp = " 09:05:07.45 On 03/04/2001";
  // Comparing one character past the stamp shows that a blank follows the year, and the next check
  // that nothing but blanks follows.
  EXPECT_EQ(list.lines()[0].substr(0, stamp.size() + 1), stamp + " ");
  EXPECT_EQ(list.lines()[0].find_last_not_of(' '), stamp.size() - 1);
}

TEST_F(StampTest, HeaderForOneInputFile) {
  set_input_files({"/data/run1/a.dat"});
  write_out_header(the_analysis());
  // One file gets the singular wording and no closing line, unlike the header for several files.
  EXPECT_EQ(read_lines(log_), (std::vector<std::string>{
                                  "",
                                  " 09:05:07.45 On 03/04/2001   ",
                                  "  The output file is  : " + log_.string(),
                                  "  and input file is : /data/run1/a.dat",
                              }));
}

TEST_F(StampTest, HeaderForSeveralInputFiles) {
  set_input_files({"a.dat", "b.dat", "c.dat"});
  write_out_header(the_analysis());
  // The first name has the label, the middle one is indented under it, and the last is introduced
  // by "and :". A line of two blanks closes the list.
  EXPECT_EQ(read_lines(log_), (std::vector<std::string>{
                                  "",
                                  " 09:05:07.45 On 03/04/2001   ",
                                  "  The output file is  : " + log_.string(),
                                  "  and input files are : a.dat",
                                  "                        b.dat",
                                  "                  and : c.dat",
                                  "  ",
                              }));
}

TEST_F(StampTest, HeaderForTwoInputFilesHasNoMiddleLines) {
  set_input_files({"a.dat", "b.dat"});
  write_out_header(the_analysis());
  const auto lines = read_lines(log_);
  // Three opening lines, two names and the closing line make six; the check comes first so that
  // the indexes below exist.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "  and input files are : a.dat");
  EXPECT_EQ(lines[4], "                  and : b.dat");
  EXPECT_EQ(lines[5], "  ");
}

TEST_F(StampTest, HeaderWithoutDataSetsNamesOnlyTheOutputFile) {
  set_input_files({});
  write_out_header(the_analysis());
  // The empty line, the stamp and the output file name remain; no input line is written.
  EXPECT_EQ(read_lines(log_).size(), 3u);
}

TEST_F(StampTest, HeaderAppendsAfterWhatTheProgramWrote) {
  write_file(log_, "Tolvane-2 output file\n");
  set_input_files({"a.dat"});
  write_out_header(the_analysis());
  const auto lines = read_lines(log_);
  // The program's line plus the four lines of a header for one file.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Tolvane-2 output file");
}

TEST(SystemClock, GivesAPlausibleLocalTime) {
  // Calls the real clock directly, so only ranges can be checked, as the value differs from run to
  // run.
  const LocalTime t = system_local_time();
  EXPECT_GE(t.year, 2000);
  EXPECT_TRUE(t.month >= 1 && t.month <= 12);
  EXPECT_TRUE(t.millisecond >= 0 && t.millisecond <= 999);
}

}  // namespace
}  // namespace tolv::test
