#include "reader/data_file_lines.h"

#include <algorithm>
#include <array>

#include "regular_file.h"
#include "state/fixed_text.h"

namespace tolv {

namespace {

// A full table of points takes some 14 MB of the longest lines; a larger
// file is no data file, and reading it would only keep the program busy.
constexpr std::size_t kMostDataFileBytes = std::size_t{64} << 20;

}  // namespace

DataFileLines::DataFileLines(std::string_view name) {
  if (name.empty() || name.size() > kNameLength || name.find('\0') != std::string_view::npos) return;
  std::array<char, kNameLength + 1> path{};
  name.copy(path.data(), name.size());
  // Folders, devices and pipes are not data files: a folder reads as an
  // error, /dev/zero never ends, and opening a FIFO would wait for a writer.
  file_ = files::fopen_regular_file(path.data(), kMostDataFileBytes);
}

DataFileLines::~DataFileLines() { close(); }

void DataFileLines::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool DataFileLines::next(LineWindow& window) {
  // One character more than the window, so that a CR ending a line that
  // fills the window is still seen as part of the line break.
  std::array<char, kDataLineWidth + 1> kept;
  std::size_t length = 0;  // characters of the line read so far
  bool last_was_cr = false;
  int c = 0;
  while ((c = std::getc(file_)) != EOF && c != '\n') {
    if (length < kept.size()) kept[length] = static_cast<char>(c);
    ++length;
    last_was_cr = (c == '\r');
  }
  if (c == EOF && (length == 0 || std::ferror(file_))) return false;
  if (last_was_cr) --length;
  window.assign(std::string_view(kept.data(), std::min(length, kDataLineWidth)));
  return true;
}

}  // namespace tolv
