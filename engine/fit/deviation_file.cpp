#include "fit/deviation_file.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "output/label_line.h"
#include "output/output_file.h"
#include "output/timestamp.h"
#include "state/analysis.h"

namespace tolv {

void DeviationFile::close() {
  if (file) std::fclose(file);
  file = nullptr;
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
    if (!path.empty()) dev.file = std::fopen(path.c_str(), "a");
  }
  if (!dev.file) {
    dev.dev_on = false;  // nothing to save into: no tables, and no note saying otherwise
    return;
  }
  write_dev_header(a);
  std::fflush(dev.file);
  note_in_output_file(a);
}

void stop_saving_deviations(Analysis& a) {
  a.deviation.close();
  a.deviation.dev_on = false;
}

}  // namespace tolv
