/*
 * Tells the user which data files were not found, in full in the fit log and shortened in a
 * message box. The two reports are separate calls: the box refers to the log for the names it cuts
 * off, so the caller must have them logged as well.
 */
#include "common/missing_data_files.h"

#include <QDir>

#include "dialogs.h"
#include "common/fit_log_window.h"

namespace tolv::front {

namespace {

QString names_text(const QStringList& names) {
  QStringList shown = names.mid(0, kMissingNamesShown);
  const qsizetype rest = names.size() - shown.size();
  // With 25 names, 20 are shown and the last line says "... and 5 more"; with 20 or fewer no such
  // line is added.
  if (rest > 0) shown << QStringLiteral("... and %1 more; the fit log lists them all.").arg(rest);
  return shown.join(u'\n');
}

// A bare name is looked for in the working folder, which need not be the
// list file's folder: saying which folder explains why it was not found.
QString where_bare_names_were_looked_for(const QStringList& names) {
  // One relative name is enough for the sentence. The folder is the current one at the time of the
  // call, so it must not change between the search and this report.
  for (const QString& name : names)
    if (QDir::isRelativePath(name))
      return QStringLiteral("\n\nNames without a folder were looked for in ") +
             QDir::toNativeSeparators(QDir::currentPath()) + u'.';
  return QString();
}

}  // namespace

void log_missing_data_files(Fitting& log, const QStringList& names) {
  for (const QString& name : names) log.add_line(QStringLiteral(" MISSING DATA FILE :: ") + name.trimmed());
}

void report_missing_list_files(const QStringList& names, bool none_found) {
  if (names.isEmpty()) return;
  const QString head = none_found
                           ? QStringLiteral("No Data Files Were Found!")
                           : QStringLiteral("Not All of the Data Files Were Found!  Continuing Analysis.");
  desktop::exclamation(head + QStringLiteral("\n\n") + names_text(names) +
                           where_bare_names_were_looked_for(names),
                       none_found ? QStringLiteral("All Data Files Missing!")
                                  : QStringLiteral("Data Files Missing!"));
}

}  // namespace tolv::front
