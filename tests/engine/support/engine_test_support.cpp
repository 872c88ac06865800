/*
 * Gives the engine tests their surroundings: a list window that records the messages sent to it, a
 * temporary working folder, plain file helpers, and the calls that start the engine and hand it
 * loaded data. A ScratchDir has to exist before start_engine, which places the output file in it.
 * A RecordingList registers itself when built, but its handle goes to init_lbhandle only when
 * attach() is called.
 */
#include "engine/support/engine_test_support.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

#include "tolv_messages.h"

namespace tolv::test {

NameField name_field(const std::string& text) {
  NameField f;
  f.fill(' ');
  // Text longer than the field is cut without notice; shorter text leaves blanks behind it, and no
  // terminating null is added.
  std::copy_n(text.begin(), std::min(text.size(), f.size()), f.begin());
  return f;
}

RecordingList::RecordingList(int32_t visible_lines) : visible_(visible_lines) {
  handle_ = static_cast<int32_t>(tolv_register_window(&RecordingList::proc, this));
}

RecordingList::~RecordingList() {
  tolv_unregister_window(static_cast<uint32_t>(handle_));
  // A zero handle replaces this list's handle, so the engine is not left holding one that has been
  // unregistered.
  int32_t none = 0, lines = 0;
  init_lbhandle(&none, &lines);
}

void RecordingList::attach() {
  int32_t h = handle_, v = visible_;
  init_lbhandle(&h, &v);
}

intptr_t RecordingList::proc(void* self, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  auto* list = static_cast<RecordingList*>(self);
  switch (message) {
    case TOLV_LB_ADDSTRING:
      list->lines_.emplace_back(reinterpret_cast<const char*>(lparam));
      // The result is the zero-based index of the new line: the first line added returns 0.
      return static_cast<intptr_t>(list->lines_.size() - 1);
    case TOLV_LB_GETCOUNT:
      return static_cast<intptr_t>(list->lines_.size());
    case TOLV_LB_SETTOPINDEX:
      list->top_index_ = static_cast<int32_t>(wparam);
      return 0;
    case TOLV_WM_PAINT:
      ++list->paints_;
      return 0;
    default:
      return 0;
  }
}

ScratchDir::ScratchDir() {
  previous_ = std::filesystem::current_path();
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  do {
    path_ = base / ("tolv-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  } while (std::filesystem::exists(path_));
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The folder is left before it is removed, and the error_code overloads keep a failure from
  // throwing out of the destructor.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> read_lines(const std::filesystem::path& p) {
  std::vector<std::string> lines;
  std::ifstream in(p, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode keeps the CR of a CRLF line end, so it is dropped here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void write_file(const std::filesystem::path& p, const std::string& content) {
  std::ofstream out(p, std::ios::binary);
  out << content;
}

void hand_over_loaded_sets(PointTables& t, int nds, const std::vector<double>& speed_factors) {
  parvex4_5();
  std::vector<double> sf(TOLV_SET_TABLE, 1.0), cf(TOLV_SET_TABLE, 1.0);
  get_scfactors(sf.data(), cf.data());
  // Only the leading entries are replaced; later sets keep what get_scfactors returned. The list
  // must not be longer than TOLV_SET_TABLE.
  std::copy(speed_factors.begin(), speed_factors.end(), sf.begin());
  std::vector<int32_t> orig(static_cast<std::size_t>(nds));
  // Every set keeps its own 1-based number: three sets give 1, 2, 3.
  for (int j = 0; j < nds; ++j) orig[static_cast<std::size_t>(j)] = j + 1;
  int32_t n = nds;
  setup_data(t.points.data(), t.sets.data(), &t.npts, &n, orig.data());
  put_scfactors(sf.data(), cf.data());
  check_init();
}

std::filesystem::path start_engine(const ScratchDir& dir, const std::string& out) {
  init_iount();
  auto path = dir.file(out);
  NameField f = name_field(path.string());
  init_namwr(f.data());
  return path;
}

}  // namespace tolv::test
