/*
 * Frames a results file: an opening header with stamp, file names and parameters, then a dashed
 * caption before each data set's points. Both parts write through the ResultFile they are given,
 * which the caller opens and finishes.
 */
#include "moments/result_header.h"

#include <algorithm>
#include <string>

#include "output/label_line.h"
#include "output/timestamp.h"

namespace tolv {

namespace {

void write_existing_params(const Analysis& a, ResultFile& f) {
  static const RecordLayout layout("(1X, A, 5X, 1P, E13.6)");
  for (int s = 1; s <= kSlots; ++s) {
    // Slots whose IXFER is not 1 get no line, so the list has gaps in slot order.
    if (a.params.IXFER(s) != 1) continue;
    const FormatItem items[] = {a.params.param_names(s).full(), a.params.param_values(s)};
    f.record(layout, items);
  }
}

}  // namespace

void write_result_header(Analysis& a, ResultFile& f, std::string_view heading_layout) {
  write_timestamp(a, f);
  write_file_names(a, f, NameWidth::Trimmed);
  f.free_line({" "});
  f.record(heading_layout, {});
  write_existing_params(a, f);
}

void write_block_opening(const Analysis& a, ResultFile& f, int j, std::string_view caption) {
  static const RecordLayout dashes("(1X, 78(\"-\"))");
  // A set number outside the name table has no file to name.
  const std::string_view name =
      (j >= 1 && j <= kSetTable) ? a.files.data_file_names(j).trimmed() : std::string_view{};
  // Set 7 becomes "  7 ": after the blank of the free-form line and the ten-character label, the
  // digits end in column 14.
  const std::string number = format_record("(I3, 1X)", {j});
  f.record(dashes, {});
  f.free_line({" Data set ", number, caption, name});
  f.record(dashes, {});
}

}  // namespace tolv
