// Handing the working data over: the names in use, the reference positions
// and the point count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "setup/reference_positions.h"
#include "state/analysis.h"
#include "tolvcalc.h"
#include "working_data.h"

namespace tolv::test {
namespace {

// The tests pass point tables through hand_over to setup_data, then check either the text the
// engine logged or the state held in the_analysis(). The fixture starts the engine on a log in a
// scratch folder and names five loaded sets; a hand-over then pairs working set k with the loaded
// set at position k of its list. Points carry working set numbers, not loaded ones. That analysis
// is shared by the calls in a test, so values put into it before a hand-over show what the
// hand-over leaves alone. Where the text of one later call matters, the log is removed first,
// because a hand-over writes to it too.
std::string trimmed(const std::string& s) {
  const auto end = s.find_last_not_of(' ');
  // An empty or all-blank string has no last non-blank character and gives an empty result; "ab  "
  // has its last one at index 1, so two characters are kept.
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::vector<std::string> trimmed(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(trimmed(l));
  return out;
}

class DataHandover : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = start_engine(dir_);
    // The names carry the loaded set's number, so a test can tell from a name which loaded set a
    // working set was taken from.
    for (int k = 1; k <= 5; ++k) name_loaded_set(k, "/runs/cell" + std::to_string(k) + ".ra1");
  }
  ScratchDir dir_;
  std::filesystem::path log_;
};

TEST_F(DataHandover, LogsFilesReferencePositionsAndCount) {
  RecordingList list(20);
  list.attach();
  PointTables t = point_tables({{1, 6.1}, {1, 6.2}, {2, 6.5}, {2, 6.6}, {2, 6.7}});
  // Position in the list is the working set number and the value is the loaded set number: working
  // set 1 comes from loaded set 3, and 2 from 5.
  hand_over(t, {3, 5});

  EXPECT_EQ(read_lines(log_), (std::vector<std::string>{
                                  " The Following Files Are Now Being Used",
                                  "",
                                  " Orig.DS# 3 => DS#( 1) :: /runs/cell3.ra1",
                                  " Orig.DS# 5 => DS#( 2) :: /runs/cell5.ra1",
                                  " ",
                                  " Reference position value for data set 1 is:            6.100000",
                                  "",
                                  " Reference position value for data set 2 is:            6.500000",
                                  "",
                                  " ",
                                  " Npts =    5",
                              }));
  // The list gets the file names but neither the reference positions nor the point count. Its
  // lines lack the leading blank of the log lines, and trailing blanks are cut before comparing.
  EXPECT_EQ(trimmed(list.lines()), (std::vector<std::string>{
                                       "The Following Files Are Now Being Used",
                                       "",
                                       "Orig.DS# 3 => DS#( 1) :: /runs/cell3.ra1",
                                       "Orig.DS# 5 => DS#( 2) :: /runs/cell5.ra1",
                                       "",
                                   }));
}

TEST_F(DataHandover, WorkingSetsTakeTheLoadedSetsNames) {
  PointTables t = point_tables({{1, 6.1}, {2, 6.5}});
  hand_over(t, {3, 5});
  const Analysis& a = the_analysis();
  EXPECT_EQ(a.files.nds, 2);
  EXPECT_EQ(a.files.data_file_names(1).trimmed(), "/runs/cell3.ra1");
  EXPECT_EQ(a.files.data_file_names(2).trimmed(), "/runs/cell5.ra1");

  // The next run header names the files in use.
  std::filesystem::remove(log_);
  parvex4_5();
  const auto lines = read_lines(log_);
  // Stops the test before lines[3] and lines[4] are read if the header is too short. With the old
  // log removed, the indexes count from the header's own first line.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[3], "  and input files are : /runs/cell3.ra1");
  EXPECT_EQ(lines[4], "                  and : /runs/cell5.ra1");
}

TEST_F(DataHandover, CopiesPointsAndSetsTheFitRange) {
  PointTables t = point_tables({{1, 6.1, 0.3}, {1, 6.2, 0.4}, {2, 6.5, 0.9}});
  // The builder writes no -1.0 into this point, so finding it in the engine shows that the weight
  // came from the caller's table.
  t.points[1].Weight = -1.0;
  hand_over(t, {1, 2});
  // The caller's tables may change or go away after the call.
  t.points[0].Conc = 123.0;
  const Analysis& a = the_analysis();
  EXPECT_EQ(a.points.npts, 3);
  EXPECT_EQ(a.points.fit_npts, 3);
  EXPECT_EQ(a.points.fit_first_point, 1);
  EXPECT_EQ(a.points.fit_last_point, 3);
  // Engine tables count from 1, so point_data(1) is t.points[0]. It still holds 0.3 although the
  // caller's entry became 123.0 after the call.
  EXPECT_EQ(a.points.point_data(1).Conc, 0.3);
  EXPECT_EQ(a.points.point_data(2).Weight, -1.0);
  EXPECT_EQ(a.points.point_data(3).Xi, 6.5);
  EXPECT_EQ(a.points.point_set(3), 2);
}

TEST_F(DataHandover, ReferencePositionsAreEachSetsFirstPoint) {
  PointTables t =
      point_tables({{1, 6.0}, {1, 6.1}, {2, 6.2}, {2, 6.3}, {2, 6.4}, {3, 6.5}, {3, 6.6}});
  hand_over(t, {1, 2, 3});
  const Analysis& a = the_analysis();
  EXPECT_EQ(a.sets.X0(1), 6.0);
  EXPECT_EQ(a.sets.X0(2), 6.2);
  EXPECT_EQ(a.sets.X0(3), 6.5);
  EXPECT_FALSE(a.sets.ref_positions_done) << "only check_init marks them set";
}

TEST_F(DataHandover, SetWithoutPointsKeepsItsReferencePosition) {
  Analysis& a = the_analysis();
  // A marker stored before the hand-over. Set 2 is among the three sets in use but owns no point,
  // so nothing may overwrite 5.55.
  a.sets.X0(2) = 5.55;
  PointTables t = point_tables({{1, 6.0}, {3, 6.5}});
  hand_over(t, {1, 2, 3});
  EXPECT_EQ(a.sets.X0(1), 6.0);
  EXPECT_EQ(a.sets.X0(2), 5.55);
  EXPECT_EQ(a.sets.X0(3), 6.5);
}

TEST_F(DataHandover, CheckInitLogsPositionsAndMarksThemSet) {
  PointTables t = point_tables({{1, 6.0}, {2, 7.25}});
  hand_over(t, {1, 2});
  // Drops the hand-over's own lines, which include the same reference positions, so the comparison
  // sees what check_init writes.
  std::filesystem::remove(log_);
  check_init();
  EXPECT_EQ(read_lines(log_), (std::vector<std::string>{
                                  " Reference position value for data set 1 is:            6.000000",
                                  "",
                                  " Reference position value for data set 2 is:            7.250000",
                                  "",
                                  " ",
                              }));
  EXPECT_TRUE(the_analysis().sets.ref_positions_done);

  // New working data move the positions; they stay marked as set.
  PointTables next = point_tables({{1, 6.4}, {2, 6.9}});
  // The loaded sets are swapped, yet X0(1) must be 6.4: positions follow the set number stored
  // with the point, not the order of the loaded sets.
  hand_over(next, {2, 1});
  EXPECT_EQ(the_analysis().sets.X0(1), 6.4);
  EXPECT_EQ(the_analysis().sets.X0(2), 6.9);
  EXPECT_TRUE(the_analysis().sets.ref_positions_done);
}

TEST_F(DataHandover, PointCountShowsInFourColumns) {
  struct Case {
    int npts;
    const char* line;
  };
  // The count has a field four columns wide. 9999 just fills it, while 10000 needs five and shows
  // as asterisks, as Fortran does with a number too wide for its field.
  for (const Case& c : std::initializer_list<Case>{
           {1, " Npts =    1"}, {9999, " Npts = 9999"}, {10000, " Npts = ****"}}) {
    std::vector<WorkingPoint> pts(static_cast<std::size_t>(c.npts), WorkingPoint{1, 6.0});
    PointTables t = point_tables(pts);
    std::filesystem::remove(log_);
    hand_over(t, {1});
    // The count closes the hand-over's output, so the last line is enough.
    EXPECT_EQ(read_lines(log_).back(), c.line);
  }
}

TEST_F(DataHandover, HandOverRebuildsSlotExistence) {
  // The first flag is for K2; zero means one K2 for each set instead of a shared one.
  std::array<int32_t, 4> separate{0, 1, 1, 1};
  select_k(separate.data());  // with no working set yet
  PointTables t = point_tables({{1, 6.0}, {2, 6.5}, {3, 7.0}});
  hand_over(t, {1, 2, 3});
  const Analysis& a = the_analysis();
  // Slots come in blocks of 50, so 3, 53 and 103 are set 3's deltaY, Ln A and LnK2. Slot 103
  // exists because K2 is separate, and slot 4 does not because there are three sets. select_k ran
  // with no working set, so the ones must come from the hand-over.
  EXPECT_EQ(a.params.IXFER(3), 1);
  EXPECT_EQ(a.params.IXFER(53), 1);
  EXPECT_EQ(a.params.IXFER(103), 1);
  EXPECT_EQ(a.params.IXFER(4), 0);
}

TEST_F(DataHandover, CountsBeyondTheTablesDoNotOverrun) {
  PointTables t = point_tables({{1, 6.0}, {2, 6.5}});
  t.sets[1] = 500;  // a set number no table has room for
  std::vector<int32_t> origds(60, 1);
  origds[0] = 250;  // a loaded set number beyond the name table
  // Both counts are far above what the engine holds; they must be stored as 50 sets and 102399
  // points.
  int32_t npts = 2000000, nds = 60;
  setup_data(t.points.data(), t.sets.data(), &npts, &nds, origds.data());
  const Analysis& a = the_analysis();
  EXPECT_EQ(a.files.nds, 50);
  EXPECT_EQ(a.points.npts, 102399);
  // Loaded set 250 has no name to copy, so working set 1 must end up with a blank one.
  EXPECT_TRUE(a.files.data_file_names(1).blank());
  // These two calls have no expectation of their own. They run on the cut-down counts with set
  // number 500 still in the caller's data, and the test needs them to return.
  check_init();
  check_data();
}

TEST_F(DataHandover, SetNumbersBelowOneNameNoReferencePosition) {
  // Set numbers that rise from below 1 would index X0 before its first entry,
  // where the fit range lies.
  PointTables t = point_tables({{-10, 6.0}, {0, 6.1}, {2, 6.5}});
  hand_over(t, {1, 2});
  const Analysis& a = the_analysis();
  EXPECT_EQ(a.points.fit_first_point, 1);
  EXPECT_EQ(a.points.fit_last_point, 3);
  EXPECT_EQ(a.points.npts, 3);
  // No point carries set number 1. X0(1) is nevertheless expected to be 6.0, the XI of the first
  // point in the table, while the 6.1 of set 0 must not be stored there.
  EXPECT_EQ(a.sets.X0(1), 6.0);
  EXPECT_EQ(a.sets.X0(2), 6.5);
}

TEST_F(DataHandover, RenamedLoadedSetIsUsedByTheNextHandOver) {
  name_loaded_set(2, "/runs/renamed.ra1");
  PointTables t = point_tables({{1, 6.0}});
  hand_over(t, {2});
  // The fixture had named this set cell2.ra1, so the new name shows that the name table is read at
  // the hand-over.
  EXPECT_EQ(the_analysis().files.data_file_names(1).trimmed(), "/runs/renamed.ra1");
  // Numbers on either side of the usable range; the test needs the calls to return and expects
  // nothing more.
  name_loaded_set(0, "ignored");
  name_loaded_set(100, "ignored");
}

TEST_F(DataHandover, CheckDataListsEveryPoint) {
  PointTables t = point_tables({{1, 6.0, 0.5}, {2, 6.5, 1.25}});
  hand_over(t, {1, 2});
  std::filesystem::remove(log_);
  check_data();
  // The columns are the point number, the y value given to the builder, XI, and the weight of 1.0
  // that the builder fills in.
  EXPECT_EQ(read_lines(log_), (std::vector<std::string>{
                                  "   1  5.000E-01  6.000E+00  1.000E+00",
                                  "   2  1.250E+00  6.500E+00  1.000E+00",
                              }));
}

}  // namespace
}  // namespace tolv::test
