/*
 * Sends report lines to the fit log and to the output file.
 */
#include "datasets/dataset_log.h"

#include "common/fit_log_pump.h"
#include "common/fit_log_window.h"
#include "common/output_file_lines.h"

namespace tolv::front {

void log_to_fit_log(const QStringList& lines, int yields) {
  Fitting* log = fit_log();
  if (log)
    for (const QString& line : lines) log->add_line(line);
  // Pumping is asked for even when no log is open; the plain scroll needs one.
  if (yields > 0)
    pump_fit_log(yields);
  else if (log)
    log->scroll_down(5);
}

void log_to_output_file(const QStringList& lines) { append_output_lines(lines); }

}  // namespace tolv::front
