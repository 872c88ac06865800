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

void ResultFile::line(std::string_view text) {
  if (!file_) return;
  // An empty line may come as a view without storage.
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), file_);
  std::fputc('\n', file_);
}

void ResultFile::record(std::string_view layout, std::initializer_list<FormatItem> items) {
  if (!file_) return;
  line(format_record(layout, items));
}

void ResultFile::record(const RecordLayout& layout, std::span<const FormatItem> items) {
  if (!file_) return;
  line(layout.format(items));
}

void ResultFile::free_line(std::initializer_list<FormatItem> items) {
  if (!file_) return;
  line(free_form(items));
}

}  // namespace tolv
