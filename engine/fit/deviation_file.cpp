#include "fit/deviation_file.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "output/output_file.h"
#include "output/timestamp.h"
#include "state/analysis.h"

namespace tolv {

void DeviationFile::line(std::string_view text) {
  if (!stream) return;
  // An empty view may carry no buffer at all, which fwrite must not be given.
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

void DeviationFile::record(std::string_view layout, std::initializer_list<FormatItem> items) {
  if (!stream) return;
  line(format_record(layout, items));
}

void DeviationFile::record(const RecordLayout& layout, std::span<const FormatItem> items) {
  if (!stream) return;
  line(layout.format(items));
}

void DeviationFile::free_line(std::initializer_list<FormatItem> items) {
  if (!stream) return;
  line(free_form(items));
}

void DeviationFile::close() {
  if (stream) std::fclose(stream);
  stream = nullptr;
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

void write_dev_stamp(Analysis& a) {
  take_timestamp(a);
  DeviationFile& dev = a.deviation;
  dev.empty_line();
  dev.record("(\" \", A11, \" On \", A13)", {a.options.time_text.full(), a.options.date_text.full()});
}

void write_dev_header(Analysis& a) {
  DeviationFile& dev = a.deviation;
  write_dev_stamp(a);
  dev.free_line({" The output file is  : ", a.files.out_name.full()});
  const int n = std::min(a.files.nds, kSetTable);
  const auto& names = a.files.data_file_names;
  if (n == 1) {
    dev.free_line({" and input file is : ", names(1).full()});
  } else if (n > 1) {
    dev.free_line({" and input files are : ", names(1).full()});
    for (int k = 2; k < n; ++k) dev.free_line({"                       ", names(k).full()});
    dev.free_line({"                 and : ", names(n).full()});
  }
  dev.free_line({" "});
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
    if (!path.empty()) dev.stream = std::fopen(path.c_str(), "a");
  }
  if (!dev.stream) {
    dev.dev_on = false;  // nothing to save into: no tables, and no note saying otherwise
    return;
  }
  write_dev_header(a);
  std::fflush(dev.stream);
  note_in_output_file(a);
}

void stop_saving_deviations(Analysis& a) {
  a.deviation.close();
  a.deviation.dev_on = false;
}

}  // namespace tolv
