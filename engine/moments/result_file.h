// A text file of results that the engine writes in one go (the moments and
// concentration files): created or replaced on opening, closed when the
// object goes.  Lines go through the record formatter like every other line
// the engine writes.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <span>
#include <string_view>

#include "format/record_format.h"

namespace tolv {

class ResultFile {
 public:
  explicit ResultFile(std::string_view path);
  ~ResultFile();
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

  // False when the file could not be created; writes then go nowhere.
  bool is_open() const { return file_ != nullptr; }
  std::FILE* stream() { return file_; }

  void record(std::string_view layout, std::initializer_list<FormatItem> items);
  void record(const RecordLayout& layout, std::span<const FormatItem> items);
  void free_line(std::initializer_list<FormatItem> items);
  // TEXT as it stands (it may hold several lines separated by '\n'), then a
  // line break.
  void line(std::string_view text);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace tolv
