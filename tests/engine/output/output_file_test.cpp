// The output file on a device that takes no more (a full disk): the fit log
// says so once, not with every group of lines, until a file takes lines again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"

namespace tolv::test {
namespace {

int count_reports(const std::vector<std::string>& lines, const std::string& name) {
  int n = 0;
  for (const std::string& line : lines)
    if (line.find(" ERROR in writing output file: " + name) == 1) ++n;
  return n;
}

TEST(OutputFile, AFullDiskIsReportedOnceUntilTheFileTakesLinesAgain) {
  ScratchDir dir;
  start_engine(dir);
  RecordingList list;
  list.attach();
  NameField full = name_field("/dev/full");
  init_namwr(full.data());
  double f = 2.0;
  for (int i = 0; i < 3; ++i) set_sig2mw(&f);  // three groups of lines
  EXPECT_EQ(count_reports(list.lines(), "/dev/full"), 1);

  NameField good = name_field(dir.file("out.txt").string());
  init_namwr(good.data());
  set_sig2mw(&f);
  EXPECT_EQ(count_reports(list.lines(), "/dev/full"), 1);
  EXPECT_NE(read_file(dir.file("out.txt")).find("Factor used to convert SIGMAs"), std::string::npos);

  init_namwr(full.data());
  set_sig2mw(&f);
  EXPECT_EQ(count_reports(list.lines(), "/dev/full"), 2);
}

}  // namespace
}  // namespace tolv::test
