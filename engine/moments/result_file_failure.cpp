/*
 * Supplies the wording for the two ways a results file can fail and passes it, with the trimmed
 * name, to the shared error report.
 */
#include "moments/result_file_failure.h"

#include "output/file_error_report.h"

namespace tolv {

void report_result_file_not_created(Analysis& a, const FileName& name) {
  report_file_error(a, " ERROR in creating results file: ", name.trimmed());
}

void report_result_file_not_written(Analysis& a, const FileName& name) {
  report_file_error(a, " ERROR in writing results file (removed): ", name.trimmed());
}

}  // namespace tolv
