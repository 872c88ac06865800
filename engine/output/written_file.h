// A file the engine writes in one go and then hands on (the moments and
// concentration files, the plot file): every write and the close are
// checked, and a file that could not be written whole is removed, so that no
// reader ever takes a file cut off on a full disk for a complete one.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "regular_file.h"

namespace tolv {

class WrittenFile {
 public:
  WrittenFile() = default;
  // Opens PATH with the stdio MODE ("w", "wb", "wbx"); is_open() says whether
  // that worked.  A FIFO or a socket is never opened: writing one could wait
  // for a reader for ever.
  WrittenFile(std::string_view path, const char* mode) { open(path, mode); }
  bool open(std::string_view path, const char* mode);
  // An unfinished file (an early return) is closed and kept as it is.
  ~WrittenFile();
  WrittenFile(const WrittenFile&) = delete;
  WrittenFile& operator=(const WrittenFile&) = delete;

  bool is_open() const { return file_ != nullptr; }
  std::FILE* stream() const { return file_; }

  // Closes the file.  True when every write and the close succeeded;
  // otherwise the file is removed (only the regular file written, never a
  // device or another file that took its name) and false comes back.
  bool finish();

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  files::FileIdentity identity_;
};

}  // namespace tolv
