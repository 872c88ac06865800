// The output (log) file, shared with the program: every group of engine
// writes opens it for appending (creating it when missing) and closes it
// right after, so the program can append its own lines between engine calls.
// A writer that runs inside another (setfit holds the file open for its whole
// call) writes into the stream already open.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "format/record_format.h"
#include "state/analysis.h"

namespace tolv {

class OutputFile {
 public:
  explicit OutputFile(Analysis& a);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False when the file could not be opened; writes then go nowhere.
  bool is_open() const;

  // A record in the field notation (see record_format.h); each of its lines
  // ends with a line break.
  void record(std::string_view layout, std::initializer_list<FormatItem> items);
  void record(std::string_view layout, std::span<const FormatItem> items);
  void record(const RecordLayout& layout, std::span<const FormatItem> items);
  // A free-form line: one blank, then the items.
  void free_line(std::initializer_list<FormatItem> items);
  void free_line(std::span<const FormatItem> items);
  // TEXT as it stands, then a line break.
  void line(std::string_view text);
  void empty_line() { line({}); }

 private:
  Analysis& a_;
};

}  // namespace tolv
