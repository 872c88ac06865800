#include "datasets/dataset_log.h"

#include "fit_log_window.h"
#include "output_file_lines.h"
#include "yields.h"

namespace tolv::front {

void log_to_fit_log(const QStringList& lines, int yields) {
  Fitting* log = fit_log();
  if (log)
    for (const QString& line : lines) log->add_line(line);
  if (yields <= 0) {
    if (log) log->scroll_down(5);
    return;
  }
  for (int i = 0; i < yields; ++i) {
    desktop::do_events();
    if (Fitting* w = fit_log()) w->scroll_down(5);
  }
}

void log_to_output_file(const QStringList& lines) { append_output_lines(lines); }

}  // namespace tolv::front
