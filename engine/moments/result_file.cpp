/*
 * Opens a results stream by path, treating an empty path as no file.
 */
#include "moments/result_file.h"

#include <string>

namespace tolv {

ResultFile::ResultFile(std::string_view path) {
  const std::string name(path);
  file_ = name.empty() ? nullptr : std::fopen(name.c_str(), "w");
}

ResultFile::~ResultFile() {
  if (file_) std::fclose(file_);
}

}  // namespace tolv
