// A labelled line: a caption and a text (typically a file name) written as
// one free-form line, and the block of such lines that names the output file
// and the input files at the head of the output, moments, concentration and
// deviations files.
#pragma once

#include <string_view>

#include "output/text_sink.h"
#include "state/analysis.h"

namespace tolv {

// The free-form line LABEL followed by TEXT, both at their full length
// (trailing blanks of TEXT included); OUT must be open.
void write_label_line(TextSink& out, std::string_view label, std::string_view text);

// How the names of the file-names block are written: without their trailing
// blanks, or as the whole 127-character fields.
enum class NameWidth { Trimmed, Full };

// " The output file is  : " with the output file's name, then the working data
// sets' files: " and input file is : " for one, or " and input files are : ",
// 23 blanks for each middle one and "                 and : " for the last.
// With no working data set there is no input file to name.  Returns the
// number of input files named.
int write_file_names(const Analysis& a, TextSink& out, NameWidth width);

}  // namespace tolv
