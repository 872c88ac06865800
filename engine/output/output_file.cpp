/*
 * Counts nested writers in a.output.depth, so that only the outermost one opens the stream and its
 * destructor closes it and judges whether the writes succeeded.
 */
#include "output/output_file.h"

#include <string>

#include "output/fit_log.h"
#include "regular_file.h"

namespace tolv {

namespace {

// The output file itself cannot take the message, so the fit log does.
void report_output_failure(Analysis& a, bool failed) {
  if (!failed) {
    a.output.failure_reported = false;
    return;
  }
  // A run of failures gives one message; the flag clears when an outermost writer has closed its
  // stream without an error.
  if (a.output.failure_reported) return;
  a.output.failure_reported = true;
  lb_print(a, "");
  lb_print(a, free_form({" ERROR in writing output file: ", a.files.out_name.trimmed()}));
}

}  // namespace

OutputFile::OutputFile(Analysis& a) : a_(a) {
  if (a_.output.depth++ > 0) return;
  std::string path(a_.files.out_name.trimmed());
  files::OpenStatus status;
  a_.output.file = path.empty() ? nullptr : files::fopen_for_writing(path.c_str(), "a", status);
  if (!a_.output.file && !path.empty()) report_output_failure(a_, true);
}

OutputFile::~OutputFile() {
  if (--a_.output.depth > 0) return;
  std::FILE* f = a_.output.file;
  a_.output.file = nullptr;
  if (!f) return;
  // The error flag must be read first, because fclose ends the stream's life.
  const bool written = std::ferror(f) == 0;
  const bool closed = std::fclose(f) == 0;
  report_output_failure(a_, !(written && closed));
}

}  // namespace tolv
