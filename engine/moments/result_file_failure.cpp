#include "moments/result_file_failure.h"

#include <string_view>

#include "output/fit_log.h"

namespace tolv {

namespace {

void report(Analysis& a, OutputFile& out, std::string_view what, const FileName& name) {
  out.free_line({what, name.trimmed()});
  lb_print(a, "");
  lb_print(a, free_form({what, name.trimmed()}));
}

}  // namespace

void report_result_file_not_created(Analysis& a, OutputFile& out, const FileName& name) {
  report(a, out, " ERROR in creating results file: ", name);
}

void report_result_file_not_written(Analysis& a, OutputFile& out, const FileName& name) {
  report(a, out, " ERROR in writing results file (removed): ", name);
}

}  // namespace tolv
