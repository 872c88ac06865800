#include "output/label_line.h"

namespace tolv {

void write_label_line(OutputFile& out, std::string_view label, std::string_view text) {
  out.free_line({label, text});
}

}  // namespace tolv
