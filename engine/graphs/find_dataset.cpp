/*
 * Scans a graph file line by line for a data set's caption, matching the fixed text first and the
 * number after it. Lines that fail either test are passed over. Each search goes on from where the
 * last one stopped: after set 3, a search for a set 1 placed before it runs to the end of the
 * file.
 */
#include "graphs/find_dataset.h"

#include <charconv>

#include "output/fit_log.h"
#include "output/output_file.h"

namespace tolv {

namespace {

constexpr std::string_view kCaption = "  Data set ";

// Columns 12-14 as an integer with blanks around it; anything else is no
// number, and the line is no caption.
bool read_set_number(std::string_view field, int& n) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  // from_chars takes a minus sign but no plus.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty()) return false;
  const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), n);
  // The whole field must be used up: "1 2" stops at the blank and is refused.
  return ec == std::errc() && ptr == field.data() + field.size();
}

void report_read_error(Analysis& a) {
  {
    OutputFile out(a);
    out.free_line({" ERROR in reading MOM_FILE "});
  }
  lb_print(a, "");
  lb_print(a, " ERROR IN READING MOMENTS FILE!");
}

}  // namespace

bool is_caption_of(std::string_view line, int ds) {
  if (line.substr(0, kCaption.size()) != kCaption) return false;
  int n = 0;
  // The match above proves the line has at least 11 characters, so this substr cannot throw.
  return read_set_number(line.substr(kCaption.size(), 3), n) && n == ds;
}

bool find_dataset(Analysis& a, GraphFile& file, int ds) {
  while (true) {
    const LineRead r = file.read_line(kCaptionColumns);
    if (r == LineRead::End) return false;
    if (r == LineRead::Error) {
      report_read_error(a);
      return false;
    }
    if (is_caption_of(file.line(), ds)) break;
  }
  // The dashes under the caption.
  if (file.read_line(kCaptionColumns) != LineRead::Line) report_read_error(a);
  return true;
}

}  // namespace tolv
