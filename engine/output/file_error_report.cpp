/*
 * Sends one error line to the output file, then to the fit log.
 */
#include "output/file_error_report.h"

#include "output/fit_log.h"
#include "output/output_file.h"

namespace tolv {

void report_file_error(Analysis& a, std::string_view what, std::string_view name) {
  {
    // The inner scope ends this writer before the fit log is touched; an outer writer keeps the
    // stream open.
    OutputFile out(a);
    out.free_line({what, name});
  }
  lb_print(a, "");
  lb_print(a, free_form({what, name}));
}

}  // namespace tolv
