/*
 * Opens a file, remembers its identity, and at finish() either keeps it or asks for its removal by
 * that identity.
 */
#include "output/written_file.h"

namespace tolv {

bool WrittenFile::open(std::string_view path, const char* mode) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  path_ = path;
  // A zero byte inside the name would cut it short at c_str() and open a different file.
  if (path_.empty() || path_.find('\0') != std::string::npos) return false;
  files::OpenStatus status;
  file_ = files::fopen_for_writing(path_.c_str(), mode, status);
  if (file_) identity_ = files::identity_of(file_);
  return file_ != nullptr;
}

WrittenFile::~WrittenFile() {
  if (file_) std::fclose(file_);
}

bool WrittenFile::finish() {
  if (!file_) return false;
  const bool written = std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (written && closed) return true;
  files::remove_written_file(path_.c_str(), identity_);
  return false;
}

}  // namespace tolv
