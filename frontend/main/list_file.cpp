/*
 * Turns a text file of paths into loaded data sets. read_list_file only collects names and touches
 * no shared state; LoadListFile then puts them in the store, opens the log, gives the engine the
 * output name, reads the points, starts the analysis and opens the main window. The names and
 * counts must be in the store before LoadDataFiles, which takes both from there.
 */
#include "list_file.h"

#include <QFile>
#include <QTextStream>

#include "common/data_store.h"
#include "dialogs.h"
#include "file_exists.h"
#include "fit_log_window.h"
#include "loading.h"
#include "main_window_hook.h"
#include "output_file_lines.h"
#include "too_many_sets.h"

namespace tolv::front {

std::optional<ListFileNames> read_list_file(const QString& path, int limit) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::System);
  ListFileNames result;
  while (!in.atEnd()) {
    if (result.names.size() >= limit) {
      result.stopped_at_limit = true;
      break;
    }
    const QString line = in.readLine();
    if (!desktop::FileExists(line)) continue;
    if (!fits_name_field(line)) {
      result.too_long << line;
      continue;
    }
    result.names << line;
  }
  // A read error part-way gives up the whole list, including the names already taken.
  if (in.status() != QTextStream::Ok) return std::nullopt;
  return result;
}

int16_t LoadListFile() {
  Module1& m = the_store();
  desktop::FileDialogRequest request;
  request.kind = desktop::FileDialogRequest::Open;
  request.title = QStringLiteral("List File Name");
  request.filter = QStringLiteral("List File | *.*");
  request.must_exist = true;
  const std::optional<QString> path = desktop::file_dialog(request);
  if (!path) return 0;

  const std::optional<ListFileNames> list = read_list_file(*path, m.MaximumDS);
  // Up to here the store is unchanged, so a cancelled dialog or an unreadable list leaves the
  // earlier selection alone.
  if (!list) return 0;
  for (const QString& name : list->too_long) refuse_long_file_name(name);
  m.NumActiveSets = 0;
  // The counter is also the zero-based index: three names fill entries 0 to 2 and leave it at 3.
  for (const QString& name : list->names) m.FileNames(m.NumActiveSets++) = name;
  if (list->stopped_at_limit) report_too_many_sets(m.MaximumDS);
  m.NumDataSets = m.NumActiveSets;

  append_output_lines({QStringLiteral("Using ListFile: ") + *path, QString()});
  Fitting* log = load_fit_log();
  log->add_line(output_file_line() + QStringLiteral("   LIST FILE :: ") + path->trimmed());
  hand_output_name_to_engine();

  // Points are read from the start of the table, also when an earlier
  // attempt was given up half-way.
  m.NumPoints = 0;
  LoadDataFiles(m.NumDataSets);
  start_analysis();
  open_main_window(true);
  return -1;
}

}  // namespace tolv::front
