// The lines of a data file, one at a time, each cut to its counting window.
//
// Files come from lab instruments and from users' editors: lines end in LF or
// CR LF, the last line may have no line break, and a damaged file may hold
// NUL bytes, binary content or very long lines.  Each line is read to its end
// but only its first 133 characters are kept, so no line can overrun
// anything; NUL bytes are ordinary characters of the line.
#pragma once

#include <cstdio>
#include <string_view>

#include "reader/data_line.h"

namespace tolv {

class DataFileLines {
 public:
  // Opens the file named NAME (trailing blanks already removed).  Only a
  // regular file of at most 64 MB can be opened: not a folder, a device or a
  // pipe.  Nor can a
  // name holding a NUL, which the file system would cut short and so open
  // some other file than the one named.
  explicit DataFileLines(std::string_view name);
  ~DataFileLines();
  DataFileLines(const DataFileLines&) = delete;
  DataFileLines& operator=(const DataFileLines&) = delete;

  bool is_open() const { return file_ != nullptr; }
  // The next line's window; false at the end of the file or when the file
  // cannot be read any further.
  bool next(LineWindow& window);
  void close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace tolv
