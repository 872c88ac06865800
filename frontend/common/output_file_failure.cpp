#include "common/output_file_failure.h"

#include <vector>

#include <QSet>

#include "common/fit_log_window.h"
#include "dialogs.h"

namespace tolv::front {

namespace {

const QString kReportText = QStringLiteral("ERROR in writing output file: ");

struct KeptReport {
  QString name;
  QString line;
};

struct FailureState {
  QSet<QString> reported;  // names the program's own report was given for
  QSet<QString> told;      // names the message box was shown for
  std::vector<KeptReport> kept;
};

FailureState& state() {
  static FailureState s;
  return s;
}

}  // namespace

void report_output_file_failure(const QString& name) {
  Fitting* log = fit_log();
  if (!log || state().reported.contains(name)) return;
  state().reported.insert(name);
  const QString line = u' ' + kReportText + name;
  log->add_line(line);
  state().kept.push_back({name, line});
}

void note_engine_fit_log_line(const QString& line) {
  // The engine writes its report as a free-form line: a blank, then the
  // text and the trimmed name, blank-padded.
  const QString text = line.trimmed();
  if (!text.startsWith(kReportText)) return;
  state().kept.push_back({text.mid(kReportText.size()).trimmed(), line});
}

QString take_output_file_report(const QString& name) {
  QString line;
  for (const KeptReport& r : state().kept)
    if (r.name == name.trimmed()) {
      line = r.line;
      break;
    }
  state().kept.clear();
  return line;
}

void tell_output_file_unwritable(const QString& name, QWidget* parent) {
  if (state().told.contains(name)) return;
  state().told.insert(name);
  desktop::exclamation(QStringLiteral("The output file cannot be written:\n") + name +
                           QStringLiteral("\n\nThe fit's lines are only in the fit log.  "
                                          "Output File > New File starts another output file."),
                       QStringLiteral("Output File Error"), parent);
}

void forget_output_file_failures() { state() = FailureState{}; }

}  // namespace tolv::front
