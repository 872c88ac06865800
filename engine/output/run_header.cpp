#include "output/run_header.h"

#include <algorithm>

#include "output/label_line.h"
#include "output/output_file.h"
#include "output/timestamp.h"

namespace tolv {

namespace {

void write_input_files(const Analysis& a, OutputFile& out) {
  const int n = std::min(a.files.nds, kSetTable);
  // With no data set there is no input file to name (and no name 0 to read).
  if (n < 1) return;
  const auto& names = a.files.data_file_names;
  if (n == 1) {
    write_label_line(out, " and input file is : ", names(1).trimmed());
    return;
  }
  write_label_line(out, " and input files are : ", names(1).trimmed());
  for (int k = 2; k <= n - 1; ++k)
    write_label_line(out, "                       ", names(k).trimmed());
  write_label_line(out, "                 and : ", names(n).trimmed());
  out.free_line({" "});
}

}  // namespace

void write_out_header(Analysis& a) {
  OutputFile out(a);
  write_timestamp(a, out);
  write_label_line(out, " The output file is  : ", a.files.out_name.trimmed());
  write_input_files(a, out);
}

}  // namespace tolv
