#include "output/run_header.h"

#include "output/label_line.h"
#include "output/output_file.h"
#include "output/timestamp.h"

namespace tolv {

void write_out_header(Analysis& a) {
  OutputFile out(a);
  write_timestamp(a, out);
  // Only a list of several input files is closed by a blank line.
  if (write_file_names(a, out, NameWidth::Trimmed) > 1) out.free_line({" "});
}

}  // namespace tolv
