// A labelled line of the output file: a caption and a text (typically a file
// name) written as one free-form line.
#pragma once

#include <string_view>

#include "output/output_file.h"

namespace tolv {

// The free-form line LABEL followed by TEXT, both at their full length
// (trailing blanks of TEXT included); OUT must be open.
void write_label_line(OutputFile& out, std::string_view label, std::string_view text);

}  // namespace tolv
