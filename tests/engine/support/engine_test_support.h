// Helpers shared by the engine tests.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "tolvcalc.h"

namespace tolv::test {

// A 127-character blank-padded name field.
using NameField = std::array<char, TOLV_NAME_LEN>;
NameField name_field(const std::string& text);

// A fit-log list registered with the message layer: records every line it is
// sent, answers the line count and remembers the last top index.
class RecordingList {
 public:
  explicit RecordingList(int32_t visible_lines = 10);
  ~RecordingList();
  RecordingList(const RecordingList&) = delete;
  RecordingList& operator=(const RecordingList&) = delete;

  int32_t handle() const { return handle_; }
  // Hands the list to the engine (init_lbhandle).
  void attach();
  const std::vector<std::string>& lines() const { return lines_; }
  int32_t top_index() const { return top_index_; }
  int paints() const { return paints_; }
  void clear() { lines_.clear(); top_index_ = 0; }

 private:
  static intptr_t proc(void* self, uint32_t message, uintptr_t wparam, intptr_t lparam);
  int32_t handle_ = 0;
  int32_t visible_ = 10;
  std::vector<std::string> lines_;
  int32_t top_index_ = 0;
  int paints_ = 0;
};

// A fresh folder that is the current directory for the test's lifetime.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

std::string read_file(const std::filesystem::path& p);
std::vector<std::string> read_lines(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& content);

// Points and set numbers in the layout the C interface passes them.
struct PointTables {
  std::vector<DataPoint> points = std::vector<DataPoint>(TOLV_MAX_POINTS, DataPoint{0, 0, 0, 0});
  std::vector<int32_t> sets = std::vector<int32_t>(TOLV_MAX_POINTS, 0);
  int32_t npts = 0;
};

// What the program does with data sets loaded by getdatar before a fit:
// the analysis start (parvex4_5), the hand-over of all loaded sets as the
// working sets (setup_data), the speed factors of sets 1, 2, ... (the
// concentration factors as the engine holds them) and the reference
// positions (check_init).
void hand_over_loaded_sets(PointTables& t, int nds, const std::vector<double>& speed_factors);

// init_iount, then an output file in DIR named "out.log" handed over with
// init_namwr; returns its path.
std::filesystem::path start_engine(const ScratchDir& dir, const std::string& out = "out.log");

}  // namespace tolv::test
