// What every engine text file shares: lines, records in the field notation
// and free-form lines, written to whatever stream the file has open.  The
// output file, the moments and concentration files and the deviations file
// are all text sinks, so a block such as the time stamp or the list of input
// files is written once for all of them.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <span>
#include <string_view>

#include "format/record_format.h"

namespace tolv {

class TextSink {
 public:
  virtual ~TextSink() = default;

  // False when the file is not open; writes then go nowhere.
  bool is_open() const { return stream() != nullptr; }

  // TEXT as it stands (it may hold several lines separated by '\n'), then a
  // line break.
  void line(std::string_view text);
  void empty_line() { line({}); }
  // A record in the field notation (see record_format.h).
  void record(std::string_view layout, std::initializer_list<FormatItem> items);
  void record(std::string_view layout, std::span<const FormatItem> items);
  void record(const RecordLayout& layout, std::span<const FormatItem> items);
  // A free-form line: one blank, then the items.
  void free_line(std::initializer_list<FormatItem> items);
  void free_line(std::span<const FormatItem> items);

 protected:
  virtual std::FILE* stream() const = 0;
};

}  // namespace tolv
