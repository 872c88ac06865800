/*
 * Writes captioned lines to any text sink and builds from them the block naming the output and
 * input files, with wording that depends on how many inputs there are.
 */
#include "output/label_line.h"

#include <algorithm>

namespace tolv {

void write_label_line(TextSink& out, std::string_view label, std::string_view text) {
  out.free_line({label, text});
}

int write_file_names(const Analysis& a, TextSink& out, NameWidth width) {
  auto name = [width](const FileName& f) { return width == NameWidth::Full ? f.full() : f.trimmed(); };
  write_label_line(out, " The output file is  : ", name(a.files.out_name));
  // The clamp keeps every index below inside the name table.
  const int n = std::clamp(a.files.nds, 0, kSetTable);
  const auto& names = a.files.data_file_names;
  if (n == 1) {
    write_label_line(out, " and input file is : ", name(names(1)));
  } else if (n > 1) {
    write_label_line(out, " and input files are : ", name(names(1)));
    // With n = 4 this names files 2 and 3; with n = 2 it does not run and the last line follows
    // directly.
    for (int k = 2; k <= n - 1; ++k) write_label_line(out, "                       ", name(names(k)));
    write_label_line(out, "                 and : ", name(names(n)));
  }
  return n;
}

}  // namespace tolv
