#include "common/output_file_failure.h"

#include <QSet>

#include "common/fit_log_window.h"

namespace tolv::front {

namespace {

QSet<QString>& reported_names() {
  static QSet<QString> names;
  return names;
}

}  // namespace

void report_output_file_failure(const QString& name) {
  Fitting* log = fit_log();
  if (!log || reported_names().contains(name)) return;
  reported_names().insert(name);
  log->add_line(QStringLiteral(" ERROR in writing output file: ") + name);
}

void forget_output_file_failures() { reported_names().clear(); }

}  // namespace tolv::front
