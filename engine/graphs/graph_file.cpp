#include "graphs/graph_file.h"

#include <algorithm>
#include <string>

#include "regular_file.h"

namespace tolv {

GraphFile::GraphFile(std::string_view path) {
  const std::string name(path);
  // Only a regular file: a FIFO would block the program, a device never end.
  // A moments file of a full point table has some 14 MB; a larger one is none.
  constexpr std::size_t kMostGraphFileBytes = std::size_t{64} << 20;
  if (name.find('\0') == std::string::npos)
    file_ = files::fopen_regular_file(name.c_str(), kMostGraphFileBytes);
}

GraphFile::~GraphFile() {
  if (file_) std::fclose(file_);
}

LineRead GraphFile::read_line(std::size_t keep) {
  length_ = 0;
  if (!file_) return LineRead::Error;
  keep = std::min(keep, buffer_.size());
  bool any = false;
  int ch;
  while ((ch = std::fgetc(file_)) != EOF) {
    any = true;
    if (ch == '\n') break;
    if (length_ < keep) buffer_[length_++] = static_cast<char>(ch);
  }
  if (ch == EOF) {
    if (std::ferror(file_)) return LineRead::Error;
    // A last line without its line end still counts as a line.
    if (!any) return LineRead::End;
  }
  // Files written on other systems end their lines in CR LF.
  if (length_ > 0 && buffer_[length_ - 1] == '\r') --length_;
  return LineRead::Line;
}

long GraphFile::position() const { return file_ ? std::ftell(file_) : -1L; }

bool GraphFile::go_to(long position) {
  return file_ && position >= 0 && std::fseek(file_, position, SEEK_SET) == 0;
}

bool opens_for_reading(std::string_view path) {
  GraphFile f(path);
  return f.is_open();
}

}  // namespace tolv
