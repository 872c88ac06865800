// Shared set-up of the plot tests: a scratch folder with an output file named
// "out.log" (so titles do not depend on the folder), a recording fit-log list,
// a fixed clock, and the plot file read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "output/timestamp.h"
#include "state/analysis.h"

namespace tolv::test {

// 09:05:07.459 on 4 March 2001: the plot stamp reads "09:05:07 ON 03/04/2001".
inline LocalTime fixed_clock() { return LocalTime{2001, 3, 4, 9, 5, 7, 459}; }
inline constexpr const char* kStamp = "09:05:07 ON 03/04/2001";

class PlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_engine(dir_);
    NameField out = name_field("out.log");
    init_namwr(out.data());
    list_.attach();
    set_local_clock(&fixed_clock);
  }
  void TearDown() override { set_local_clock(nullptr); }

  Analysis& a() { return the_analysis(); }
  std::filesystem::path plot_path() const { return dir_.file("PLOT.DAT"); }
  std::vector<std::string> plot_lines() const { return read_lines(plot_path()); }
  std::vector<std::string> output_lines() const { return read_lines(dir_.file("out.log")); }
  bool plot_written() const { return std::filesystem::exists(plot_path()); }
  void remove_plot() { std::filesystem::remove(plot_path()); }
  const std::vector<std::string>& log() const { return list_.lines(); }

  // Every line of the plot file ends in CR LF, and nothing else ends one.
  void expect_crlf_lines() const {
    const std::string text = read_file(plot_path());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "at byte " << i;
      }
    }
  }

  void set_plot_list(std::initializer_list<int32_t> items) {
    std::vector<int32_t> list(TOLV_PLOT_LIST, 0);
    list[0] = static_cast<int32_t>(items.size());
    std::copy(items.begin(), items.end(), list.begin() + 1);
    put_plotlist(list.data());
  }

  ScratchDir dir_;
  RecordingList list_{10};
};

// Record 2 of a plot: column 1 blank, the subtitle in columns 2-80, the stamp.
inline std::string subtitle_record(const std::string& subtitle) {
  std::string r = " " + subtitle;
  r.resize(80, ' ');
  return r + kStamp;
}

}  // namespace tolv::test
