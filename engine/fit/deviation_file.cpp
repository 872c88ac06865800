#include "fit/deviation_file.h"

#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "output/file_error_report.h"
#include "output/label_line.h"
#include "output/output_file.h"
#include "output/timestamp.h"
#include "regular_file.h"
#include "state/analysis.h"

namespace tolv {

bool DeviationFile::close() {
  const bool closed = !file || std::fclose(file) == 0;
  file = nullptr;
  return closed;
}

namespace {

// Two streams appending to one file would interleave and garble the output
// file, so the deviations may never go there, however the name is spelt.
bool names_output_file(const Analysis& a, const FileName& name) {
  const std::string_view dev = name.trimmed();
  const std::string_view out = a.files.out_name.trimmed();
  if (dev == out) return true;
  std::error_code ec;
  return std::filesystem::equivalent(std::filesystem::path(std::string(dev)),
                                     std::filesystem::path(std::string(out)), ec) &&
         !ec;
}

long long file_size(std::FILE* f) {
  struct stat info {};
  return ::fstat(::fileno(f), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

void report_deviation_failure(Analysis& a) {
  report_file_error(a, " ERROR in writing deviations file, saving stopped: ", a.deviation.dev_name.trimmed());
}

// The unwritten rest of the buffer is dropped, so that closing the stream
// cannot add a piece of the failed tables after the cut.
void cut_back_and_stop(Analysis& a) {
  DeviationFile& dev = a.deviation;
  ::__fpurge(dev.file);
  (void)!::ftruncate(::fileno(dev.file), dev.group_start);
  dev.close();
  dev.dev_on = false;
  report_deviation_failure(a);
}

void note_in_output_file(Analysis& a) {
  OutputFile out(a);
  out.empty_line();
  out.empty_line();
  out.free_line({" Deviations saved in file: ", a.deviation.dev_name.full()});
}

}  // namespace

void write_dev_stamp(Analysis& a) { write_timestamp(a, a.deviation); }

void write_dev_header(Analysis& a) {
  write_dev_stamp(a);
  // The deviations file names its files by their whole fields.
  write_file_names(a, a.deviation, NameWidth::Full);
  a.deviation.free_line({" "});
}

void start_saving_deviations(Analysis& a, const FileName& name) {
  DeviationFile& dev = a.deviation;
  dev.dev_name = name;
  dev.dev_on = true;
  // A second start would otherwise lose the first stream and its unwritten
  // tables.
  dev.close();
  if (!names_output_file(a, name)) {
    const std::string path(name.trimmed());
    files::OpenStatus status;
    if (!path.empty()) dev.file = files::fopen_for_writing(path.c_str(), "a", status);
  }
  if (!dev.file) {
    dev.dev_on = false;  // nothing to save into: no tables, and no note saying otherwise
    return;
  }
  mark_deviation_tables(a);
  write_dev_header(a);
  check_deviation_tables(a);
  if (dev.dev_on) note_in_output_file(a);
}

void mark_deviation_tables(Analysis& a) {
  DeviationFile& dev = a.deviation;
  if (!dev.file) return;
  if (std::fflush(dev.file) != 0 || std::ferror(dev.file)) {
    cut_back_and_stop(a);
    return;
  }
  dev.group_start = file_size(dev.file);
}

void check_deviation_tables(Analysis& a) {
  DeviationFile& dev = a.deviation;
  if (!dev.file) return;
  if (std::fflush(dev.file) != 0 || std::ferror(dev.file)) cut_back_and_stop(a);
}

void stop_saving_deviations(Analysis& a) {
  DeviationFile& dev = a.deviation;
  if (!dev.file) {
    dev.dev_on = false;
    return;
  }
  check_deviation_tables(a);
  if (!dev.file) return;  // cut back and reported
  dev.dev_on = false;
  if (!dev.close()) report_deviation_failure(a);
}

}  // namespace tolv
