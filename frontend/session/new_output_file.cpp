/*
 * Moves the program and the engine over to a fresh output file. NewOutfileName_Click asks for a
 * name, writes the complete header under it, and only then puts the name into the store, restarts
 * the fit log, tells the engine and rebuilds the active data. If the header cannot be written, the
 * old names are kept and handed to the engine again. The helpers build the text as plain lines, so
 * the header depends on nothing but their arguments.
 */
#include "session/new_output_file.h"

#include <QFileInfo>

#include "common/active_data_build.h"
#include "common/analysis_events.h"
#include "common/data_store.h"
#include "common/protected_files.h"
#include "common/whole_file.h"
#include "dialogs.h"
#include "common/fit_log_window.h"
#include "common/loading.h"
#include "common/working_folder.h"
#include "common/command_context.h"

namespace tolv::front {

namespace {

// The header's first line: a star, blanks, and a second star in column 120.
constexpr int kStarLineWidth = 120;

// The three prefixes are 15 characters wide, which lines the names up. Three files give " Input
// Files : a", then 15 blanks and b, then "and c"; with two files the middle loop does not run. No
// data sets give no lines.
QStringList input_file_lines(const Module1& m) {
  QStringList lines;
  const int n = m.NumDataSets;
  if (n <= 0) return lines;
  if (n == 1) return {QStringLiteral("  Input File : ") + m.FileNames(0).trimmed()};
  lines << QStringLiteral(" Input Files : ") + m.FileNames(0).trimmed();
  for (int i = 1; i < n - 1; ++i) lines << QString(15, u' ') + m.FileNames(i).trimmed();
  lines << QStringLiteral("           and ") + m.FileNames(n - 1).trimmed();
  return lines;
}

bool write_new_file(const QString& path, const QStringList& lines) {
  QByteArray text;
  for (const QString& line : lines) text += line.toLocal8Bit() + '\n';
  return write_whole_file(path, text).written();
}

}  // namespace

// The case of the format letters matters to Qt: mm is minutes, MM is months. Without an AM/PM
// mark, hh counts in 24 hours.
QString time_and_date_text(const QDateTime& now) {
  return now.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" On ") +
         now.toString(QStringLiteral("MM-dd-yyyy"));
}

QStringList new_output_file_header(const Module1& m, const QString& old_name, const QString& new_name,
                                   const QDateTime& now) {
  // 120 - 2 = 118 blanks stand between the two stars.
  QStringList lines{u'*' + QString(kStarLineWidth - 2, u' ') + u'*',
                    fixed_text(m.ProgramTitle, 16),
                    QStringLiteral("Current Revision V") + fixed_text(m.RevisionText, 10),
                    QStringLiteral(" "),
                    time_and_date_text(now),
                    QStringLiteral("Old Output File : ") + old_name.trimmed(),
                    QStringLiteral("New Output File : ") + new_name.trimmed(),
                    QStringLiteral(" ")};
  lines << input_file_lines(m);
  lines << QStringLiteral(" ");
  return lines;
}

void NewOutfileName_Click(CommandContext& c) {
  Module1& m = c.store;
  const QString old_name = m.OutFileName;
  const QString old_title = m.OutFileTitle;
  const BackToWorkingFolder back_home(m);

  const desktop::FileDialogRequest request =
      save_request(QStringLiteral("New Output FileName"), QStringLiteral("Output File | *.*"));
  std::optional<QString> chosen;
  // A name that usable_file_name refuses brings the dialog up again; an empty answer ends the
  // command before anything has changed.
  for (;;) {
    chosen = choose_file_to_write(request, m,
                                  {QStringLiteral("Output File Error"), QStringLiteral("Please Use Another Name.")},
                                  &c.window);
    if (!chosen) return;
    if (usable_file_name(*chosen)) break;
  }

  // Taken once, so the header and the fit log show the same time.
  const QDateTime now = QDateTime::currentDateTime();
  if (!write_new_file(*chosen, new_output_file_header(m, old_name, *chosen, now))) {
    m.OutFileName = old_name;
    m.OutFileTitle = old_title;
    hand_output_name_to_engine();
    desktop::exclamation(QStringLiteral("Error in NewOutfileName!  Old Output FileName Retained!"),
                         QStringLiteral("Output File Error"), &c.window);
    return;
  }
  // The store takes the new name only now that the file exists with its header. The engine call
  // below has no arguments, so the names must be set before it.
  m.OutFileName = *chosen;
  m.OutFileTitle = QFileInfo(*chosen).fileName();

  if (Fitting* log = fit_log()) {
    log->clear();
    log->add_line(QStringLiteral(" SWITCHED OUTPUT FILE "));
    log->add_line(u' ' + time_and_date_text(now));
    log->add_line(QStringLiteral(" OLD OUTPUT FILE :: ") + old_name.trimmed());
    log->add_line(QStringLiteral(" NEW OUTPUT FILE :: ") + m.OutFileName.trimmed());
    log->add_line(QStringLiteral(" "));
  }
  hand_output_name_to_engine();
  // The rebuild sends the points anew, which clears the engine's deviations:
  // the plots that need a fit wait for the next one.
  SetupActiveData();
  // Announced last, when the names are switched and the active data are rebuilt.
  announce_fit_results_stale();
  announce_output_file_changed();
}

}  // namespace tolv::front
