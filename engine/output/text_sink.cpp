/*
 * Funnels records and free-form lines into line(), which writes to the stream the derived class
 * supplies. With no stream open, the calls do nothing.
 */
#include "output/text_sink.h"

namespace tolv {

void TextSink::line(std::string_view text) {
  std::FILE* f = stream();
  if (!f) return;
  // An empty line may come as a view without storage.
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);
  std::fputc('\n', f);
}

void TextSink::record(std::string_view layout, std::initializer_list<FormatItem> items) {
  // The span only borrows the list's storage, which lasts until this call returns.
  record(layout, std::span<const FormatItem>(items.begin(), items.size()));
}

void TextSink::record(std::string_view layout, std::span<const FormatItem> items) {
  // Testing first spares the formatting work when there is nowhere to write.
  if (is_open()) line(format_record(layout, items));
}

void TextSink::record(const RecordLayout& layout, std::span<const FormatItem> items) {
  if (is_open()) line(layout.format(items));
}

void TextSink::free_line(std::initializer_list<FormatItem> items) {
  free_line(std::span<const FormatItem>(items.begin(), items.size()));
}

void TextSink::free_line(std::span<const FormatItem> items) {
  if (is_open()) line(free_form(items));
}

}  // namespace tolv
