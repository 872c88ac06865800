/*
 * Turns a text file of paths into loaded data sets. The reader splits the bytes into lines and
 * sorts each into a name to load or one of three kinds of refused name, leaving the store alone.
 * The command then shows the refusals, copies the names into the store's slots, opens the fit log,
 * reads the data and starts the analysis. These steps depend on their order, because LoadDataFiles
 * takes its names and its starting point count from the store.
 */
#include "common/list_file.h"

#include <QFile>

#include "common/data_store.h"
#include "dialogs.h"
#include "file_exists.h"
#include "common/fit_log_window.h"
#include "common/loading.h"
#include "common/main_window_hook.h"
#include "common/missing_data_files.h"
#include "common/output_file_lines.h"
#include "regular_file.h"
#include "common/too_many_sets.h"

namespace tolv::front {

namespace {

// The lines of TEXT without their line ends (LF or CR LF).
QStringList lines_of(const std::string& text) {
  // A final line end adds no empty line, while an empty line in the middle is kept: "a\r\n\nb\n"
  // gives "a", "" and "b".
  QStringList lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::size_t length = end - start;
    if (length > 0 && text[start + length - 1] == '\r') --length;
    lines << QString::fromLocal8Bit(text.data() + start, static_cast<qsizetype>(length));
    start = end + 1;
  }
  return lines;
}

// What a line of a list file names.
enum class ListLine { BlankEnded, Missing, TooLong, Usable };

ListLine classify(const QString& line) {
  // The order decides the message: a name with a blank at an end is reported as such whether or
  // not its file exists, and an overlong name whose file is not found counts as missing.
  if (!keeps_its_ends(line)) return ListLine::BlankEnded;
  // A NUL would cut the name short for the system: no file has that name.
  if (line.contains(QChar(u'\0')) || !desktop::FileExists(line)) return ListLine::Missing;
  if (!fits_name_field(line)) return ListLine::TooLong;
  return ListLine::Usable;
}

}  // namespace

std::optional<ListFileNames> read_list_file(const QString& path, int limit, ListFileError* error) {
  auto fail = [error](ListFileError why) {
    if (error) *error = why;
    return std::nullopt;
  };
  const files::FileContent content =
      files::read_regular_file(QFile::encodeName(path).constData(), kMaxListFileBytes);
  if (content.status == files::OpenStatus::TooLarge) return fail(ListFileError::TooLarge);
  if (content.status != files::OpenStatus::Opened) return fail(ListFileError::Unreadable);
  if (error) *error = ListFileError::None;

  ListFileNames result;
  for (const QString& line : lines_of(content.bytes)) {
    if (line.trimmed().isEmpty()) continue;
    const ListLine kind = classify(line);
    // Past the limit only a further name counts, not blank or stray lines.
    if (result.names.size() >= limit) {
      // With a limit of 2 and the lines a, b, gone, c, where only gone has no file, gone is passed
      // over unreported and c sets the flag; without c the flag stays false.
      if (kind == ListLine::Usable) {
        result.stopped_at_limit = true;
        break;
      }
      continue;
    }
    switch (kind) {
      case ListLine::BlankEnded: result.blank_ended << line; break;
      case ListLine::Missing: result.missing << line; break;
      case ListLine::TooLong: result.too_long << line; break;
      case ListLine::Usable: result.names << line; break;
    }
  }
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

  ListFileError error = ListFileError::None;
  const std::optional<ListFileNames> list = read_list_file(*path, m.MaximumDS, &error);
  if (!list) {
    if (error == ListFileError::TooLarge)
      desktop::exclamation(QStringLiteral("The file is too large to be a list file:\n") + *path,
                           QStringLiteral("ListFile Error"));
    return 0;
  }
  for (const QString& name : list->too_long) refuse_long_file_name(name);
  for (const QString& name : list->blank_ended) refuse_blank_ended_file_name(name);
  report_missing_list_files(list->missing, list->names.isEmpty());
  m.NumActiveSets = 0;
  // The count doubles as the slot index, so n names fill slots 0 to n-1 and leave it at n; the
  // limit given to read_list_file keeps n within MaximumDS.
  for (const QString& name : list->names) m.FileNames(m.NumActiveSets++) = name;
  if (list->stopped_at_limit) report_too_many_sets(m.MaximumDS);
  m.NumDataSets = m.NumActiveSets;

  append_output_lines({QStringLiteral("Using ListFile: ") + *path, QString()});
  // Comes before any data are read, since building the window gives the engine its list handle and
  // gives the pump in LoadDataFiles a list to scroll.
  Fitting* log = load_fit_log();
  log->add_line(output_file_line() + QStringLiteral("   LIST FILE :: ") + path->trimmed());
  log_missing_data_files(*log, list->missing);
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
