#include "output/output_file.h"

#include <string>

namespace tolv {

OutputFile::OutputFile(Analysis& a) : a_(a) {
  if (a_.output.depth++ > 0) return;
  std::string path(a_.files.out_name.trimmed());
  a_.output.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

OutputFile::~OutputFile() {
  if (--a_.output.depth > 0) return;
  if (a_.output.file) std::fclose(a_.output.file);
  a_.output.file = nullptr;
}

bool OutputFile::is_open() const { return a_.output.file != nullptr; }

void OutputFile::line(std::string_view text) {
  if (!a_.output.file) return;
  // An empty line may come as a view without storage.
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), a_.output.file);
  std::fputc('\n', a_.output.file);
}

void OutputFile::record(std::string_view layout, std::initializer_list<FormatItem> items) {
  record(layout, std::span<const FormatItem>(items.begin(), items.size()));
}

void OutputFile::record(std::string_view layout, std::span<const FormatItem> items) {
  if (!a_.output.file) return;
  line(format_record(layout, items));
}

void OutputFile::record(const RecordLayout& layout, std::span<const FormatItem> items) {
  if (!a_.output.file) return;
  line(layout.format(items));
}

void OutputFile::free_line(std::initializer_list<FormatItem> items) {
  free_line(std::span<const FormatItem>(items.begin(), items.size()));
}

void OutputFile::free_line(std::span<const FormatItem> items) {
  if (!a_.output.file) return;
  line(free_form(items));
}

}  // namespace tolv
