#include "moments/result_file_failure.h"

#include "output/fit_log.h"

namespace tolv {

void report_result_file_not_created(Analysis& a, OutputFile& out, const FileName& name) {
  out.free_line({" ERROR in creating results file: ", name.trimmed()});
  lb_print(a, "");
  lb_print(a, free_form({" ERROR in creating results file: ", name.trimmed()}));
}

}  // namespace tolv
