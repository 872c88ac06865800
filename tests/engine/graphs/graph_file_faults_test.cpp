// What the graph calls answer when their files fail them: a plot file that
// cannot be written gives RESULT 1, so the program's rule for a missing plot
// file applies; a FIFO named as the graph file is refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphs/graph_fixture.h"

namespace tolv::test {
namespace {

std::string moments_file() {
  std::vector<std::string> lines;
  for (int i = 0; i < 1500; ++i) lines.push_back(numbered_line(i * 0.01));
  return file_header() + block(1, lines);
}

std::string concentration_file() {
  std::vector<std::string> lines;
  for (int i = 0; i < 1500; ++i) lines.push_back(numbered_line(i * 0.01, 8));
  return file_header() + block(1, lines, " corresponding to the input file: ");
}

TEST(GraphFileFaults, APlotFileThatCannotBeWrittenGivesResultOne) {
  ScratchDir dir;
  start_graph_engine(dir);
  write_file(dir.file("mom.tmp"), moments_file());
  write_file(dir.file("con.tmp"), concentration_file());
  plot_list({1});
  int32_t mom = 0, con = 0;
  {
    FileSizeLimit full_disk(32768);
    mom = call_mom_graph(5, false, false, "mom.tmp");
    con = call_con_graph(1, 1, false, "con.tmp");
  }
  EXPECT_EQ(mom, 1);
  EXPECT_EQ(con, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("PLOT.DAT")));

  // Written whole, the same graphs answer 0.
  EXPECT_EQ(call_mom_graph(5, false, false, "mom.tmp"), 0);
  std::filesystem::remove(dir.file("PLOT.DAT"));
  EXPECT_EQ(call_con_graph(1, 1, false, "con.tmp"), 0);
}

TEST(GraphFileFaults, AFifoAsTheGraphFileIsRefusedAtOnce) {
  ScratchDir dir;
  const auto out = start_graph_engine(dir);
  ASSERT_EQ(::mkfifo(dir.file("fifo.tmp").c_str(), 0666), 0);
  plot_list({1});
  EXPECT_EQ(call_con_graph(1, 1, false, "fifo.tmp"), 1);
  EXPECT_EQ(call_mom_graph(5, false, false, "fifo.tmp"), 0);
  const std::vector<std::string> lines = read_lines(out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], " ERROR in opening concentration file: fifo.tmp");
  EXPECT_EQ(trim_right(lines[1]), "  ERROR in opening moments/conc file: fifo.tmp");
}

}  // namespace
}  // namespace tolv::test
