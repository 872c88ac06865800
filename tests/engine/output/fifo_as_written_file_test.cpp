// A FIFO named as any file the engine writes: opening it for writing would
// wait for a reader for ever, and with a reader the lines would vanish into
// it.  Every writer refuses it at once, says so as for a file it cannot open,
// and writes nothing into it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/moments/analysis_builder.h"
#include "engine/support/engine_test_support.h"
#include "plots/plot_file.h"
#include "state/analysis.h"
#include "tolvcalc.h"

namespace tolv::test {
namespace {

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void name_output_file(const std::string& file) {
  NameField name = name_field(file);
  init_namwr(name.data());
  double f = 2.0;
  set_sig2mw(&f);  // a group of lines for the output file
}

void save_deviations(const std::string& file) {
  int32_t on = -1;
  NameField name = name_field(file);
  save_dev(&on, name.data());
}

void moments_with(int32_t flag, const std::string& file) {
  hand_over({{"run1.dat", {{6.0, 0.5}, {6.5, 0.5}}}});
  check_init();
  Params().set(301, 1.5).set(302, 2.0).set(101, std::log(10.0)).set(51, std::log(0.2)).send();
  NameField name = name_field(file);
  int32_t result = 99;
  moments(&flag, &result, name.data());
  EXPECT_EQ(result, 1);
}

void write_moments_file(const std::string& file) { moments_with(-1, file); }
void write_concentration_file(const std::string& file) { moments_with(0, file); }
void write_graph_plot_file(const std::string&) { EXPECT_FALSE(write_plot_file(the_analysis())); }

struct Writer {
  const char* what;
  const char* file;    // the FIFO's name in the scratch folder
  void (*write)(const std::string& file);
  const char* report;  // the fit-log line that tells of the refusal; "" for none
};
void PrintTo(const Writer& w, std::ostream* os) { *os << w.what; }

const Writer kWriters[] = {
    {"OutputFile", "fifo.log", name_output_file, "  ERROR in writing output file: fifo.log"},
    {"DeviationsFile", "devs.fifo", save_deviations, ""},
    {"MomentsFile", "mom.fifo", write_moments_file, "  ERROR in creating results file: mom.fifo"},
    {"ConcentrationFile", "conc.fifo", write_concentration_file,
     "  ERROR in creating results file: conc.fifo"},
    {"PlotFile", "PLOT.DAT", write_graph_plot_file, " Error in opening output file: PLOT.DAT"},
};

class FifoAsWrittenFile : public ::testing::TestWithParam<Writer> {
 protected:
  void SetUp() override {
    out_ = start_engine(dir_);
    list_.attach();
    fifo_ = dir_.file(GetParam().file).string();
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0666), 0);
  }
  void TearDown() override {
    if (reader_ >= 0) ::close(reader_);
  }

  // A reader that never waits, so that a writer which opened the FIFO would
  // not wait either and its lines would show up here.
  void hold_reader() {
    reader_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader_, 0);
  }
  bool fifo_received_bytes() const {
    char byte;
    return ::read(reader_, &byte, 1) > 0;
  }

  void write_and_expect_refusal() {
    GetParam().write(GetParam().file);
    const std::string report = GetParam().report;
    if (!report.empty()) {
      bool reported = false;
      for (const std::string& line : list_.lines()) reported = reported || trimmed(line) == report;
      EXPECT_TRUE(reported) << report << " in " << ::testing::PrintToString(list_.lines());
    }
    // Saving deviations into nothing must not start, nor be announced.
    EXPECT_FALSE(the_analysis().deviation.dev_on);
    EXPECT_EQ(read_file(out_).find("Deviations saved in file"), std::string::npos);
  }

  ScratchDir dir_;
  std::filesystem::path out_;
  RecordingList list_;
  std::string fifo_;
  int reader_ = -1;
};

TEST_P(FifoAsWrittenFile, WithAReaderNothingIsWrittenIntoIt) {
  hold_reader();
  write_and_expect_refusal();
  EXPECT_FALSE(fifo_received_bytes());
}

// Without a reader an opening that waits would never return: the test's
// time limit is the guard.
TEST_P(FifoAsWrittenFile, WithoutAReaderTheCallReturns) { write_and_expect_refusal(); }

INSTANTIATE_TEST_SUITE_P(EngineWriters, FifoAsWrittenFile, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) { return info.param.what; });

}  // namespace
}  // namespace tolv::test
