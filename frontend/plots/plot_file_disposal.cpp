/*
 * Moves the plot file out of the way once it has been shown, by renaming it either to a numbered
 * copy or to the temporary file. FindPlotFileNumber scans the folder for a starting number, and
 * dispose_plot_file takes that numbering by reference, steps past taken names and leaves it
 * advanced, so the same object has to be passed from one disposal to the next. Lookups of the plot
 * file go through plot_file_on_disk, which gives the name as it really stands in the folder.
 * Failures come back as text for the user.
 */
#include "plots/plot_file_disposal.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/file_any_case.h"
#include "common/data_store.h"
#include "plots/plot_state.h"
#include "file_exists.h"
#include "plot_file_layout.h"

namespace tolv::front {

namespace {

// Cuts at the first dot and keeps it, matching how the base is cut: "plot.old.dat" gives
// ".old.dat".
QString extension_of(const QString& name) {
  const qsizetype dot = name.indexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot);
}

QString file_name_of(const QString& path) { return QFileInfo(path).fileName(); }

// Whether WORK_DIR holds NAME in any letter case: a copy named in capitals
// would be the same file on a file system that ignores case.
bool name_taken(const QString& work_dir, const QString& name) {
  return !find_file_any_case(QDir(work_dir), name).isEmpty();
}

bool remove_file(const QString& path, QString* error) {
  QFile f(path);
  // A file that is already absent counts as removed, so callers need not test for it first.
  if (!f.exists() || f.remove()) return true;
  if (error) *error = QStringLiteral("Cannot delete the file ") + path + QStringLiteral(": ") + f.errorString();
  return false;
}

}  // namespace

KeptPlotNumbering FindPlotFileNumber(const QString& work_dir, const QString& name) {
  KeptPlotNumbering n;
  const qsizetype dot = name.indexOf(u'.');
  // "plotting.dat" gives "plott", and "ab.dat" is padded to "ab___".
  QString base = (dot < 0 ? name : name.left(dot)).trimmed().left(5);
  while (base.size() < 5) base += u'_';
  n.base = base;

  const QString ext = extension_of(name);
  const QStringList entries = QDir(work_dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& entry : entries) {
    // The pattern base & "???" & extension, in any letter case.
    if (entry.size() != 8 + ext.size()) continue;
    if (entry.left(5).compare(base, Qt::CaseInsensitive) != 0) continue;
    if (entry.mid(8).compare(ext, Qt::CaseInsensitive) != 0) continue;
    // Without an extension a name counts at exactly 8 characters; with one,
    // when its first "." is its 9th character.
    if (!ext.isEmpty() && entry.indexOf(u'.') != 8) continue;
    bool ok = false;
    // "007" reads as 7; "-12" also parses, which is why the sign is tested below.
    const int number = entry.mid(5, 3).toInt(&ok);
    // Characters that are no number (plot_abc.dat) do not count.
    if (ok && number >= 0) n.next = std::max(n.next, number);
  }
  // This is the highest number found, not one past it: with copies 000 and 003 it is 3, and
  // dispose_plot_file then steps on to 4 without filling the gap.
  return n;
}

QString kept_copy_name(const KeptPlotNumbering& numbering, const QString& name, int number) {
  return numbering.base + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')) + extension_of(name);
}

bool carries_discard_mark(const QByteArray& record1) {
  // The length is tested first so that the column lookup stays inside the record.
  return record1.size() == plot_file::kDiscardRecordLength &&
         record1.at(plot_file::kDiscardMarkColumn - 1) == plot_file::kDiscardMark;
}

bool plot_is_discarded(const QByteArray& record1, std::optional<bool> discard_sent) {
  if (discard_sent) return *discard_sent;
  return carries_discard_mark(record1);
}

PlotFilePlaces store_plot_file_places() {
  const PlotState& plot = the_plot_state();
  return PlotFilePlaces{the_store().WorkDir, plot.PlotFileName, plot.PlotTempFile};
}

QString plot_file_on_disk(const PlotFilePlaces& places) {
  return find_file_any_case(QDir(places.work_dir), file_name_of(places.plot_file));
}

bool plot_file_present(const PlotFilePlaces& places) { return !plot_file_on_disk(places).isEmpty(); }

bool remove_plot_file(const PlotFilePlaces& places, QString* error) {
  for (const QString& path : files_named_any_case(QDir(places.work_dir), file_name_of(places.plot_file)))
    if (!remove_file(path, error)) return false;
  return true;
}

bool remove_temp_plot_file(const PlotFilePlaces& places, QString* error) {
  if (desktop::FileExists(places.temp_file) == 0) return true;
  return remove_file(places.temp_file, error);
}

PlotDisposal dispose_plot_file(const PlotFilePlaces& places, KeptPlotNumbering& numbering,
                               bool discard) {
  PlotDisposal d;
  const QString plot = plot_file_on_disk(places);
  if (plot.isEmpty()) {
    d.error = QStringLiteral("The plot file ") + places.plot_file + QStringLiteral(" is gone.");
    return d;
  }
  // Done for kept and discarded plots alike; when discarding, the rename below needs the name to
  // be free. An early return leaves the kind at Failed.
  if (!remove_temp_plot_file(places, &d.error)) return d;

  if (discard) {
    if (!QFile::rename(plot, places.temp_file)) {
      d.error = QStringLiteral("Cannot move the plot file ") + plot + QStringLiteral(" to ") + places.temp_file;
      return d;
    }
    d.kind = PlotDisposal::Discarded;
    d.label = QStringLiteral("Plot File To Be Deleted");
    return d;
  }

  const QString name = file_name_of(places.plot_file);
  QString candidate = kept_copy_name(numbering, name, numbering.next);
  while (name_taken(places.work_dir, candidate)) {
    ++numbering.next;
    candidate = kept_copy_name(numbering, name, numbering.next);
  }
  const QString target = places.work_dir + candidate;
  // QFile::rename never replaces an existing file.
  if (!QFile::rename(plot, target)) {
    d.error = QStringLiteral("Cannot rename the plot file ") + plot + QStringLiteral(" to ") + target;
    return d;
  }
  // Advanced only after the rename succeeded, so a failed one tries the same number again.
  ++numbering.next;
  d.kind = PlotDisposal::Kept;
  d.label = target;
  return d;
}

}  // namespace tolv::front
