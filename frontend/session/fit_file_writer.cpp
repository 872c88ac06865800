/*
 * Saves the current analysis as a fit-file when the user asks for it. SaveCurrentState_Click gets
 * a path, reads the parameter table, captures the state and passes its entries to write_fit_file,
 * which builds the whole text in memory before it writes. A failure at either of the last two
 * steps is shown in a message; a success is noted in the output file.
 */
#include "session/fit_file_writer.h"

#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "common/data_store.h"
#include "common/protected_files.h"
#include "common/whole_file.h"
#include "dialogs.h"
#include "common/output_file_lines.h"
#include "common/working_folder.h"
#include "common/command_context.h"
#include "common/param_table.h"
#include "regular_file.h"

namespace tolv::front {

// The plain way to write a key. It has the form that composed_text calls, and false from it stops
// the save.
bool write_profile_key(const ProfileEntry& entry, desktop::ProfileDocument& text) {
  return text.set(entry.section, entry.key, entry.value);
}

namespace {

// Tries to open the file instead of looking at its permissions; the descriptor is only a probe and
// is closed at once.
bool readable_regular_file(const QString& path) {
  files::OpenStatus status;
  const int fd = files::open_regular_file(QFile::encodeName(path).constData(), status);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

// The first key the writer refuses ends the work with REASON filled in. Nothing has reached the
// disk by then, so a file already at the path stays as it was.
std::optional<QByteArray> composed_text(const std::vector<ProfileEntry>& entries,
                                        const ProfileKeyWriter& writer, QString& reason) {
  desktop::ProfileDocument text;
  for (const ProfileEntry& e : entries) {
    if (!writer(e, text)) {
      reason = QStringLiteral("The key %1 of [%2] could not be written.")
                   .arg(QString::fromStdString(e.key), QString::fromStdString(e.section));
      return std::nullopt;
    }
  }
  return QByteArray::fromStdString(text.text());
}

}  // namespace

// The result is the reason for failure, so an empty optional means the file was written. Path
// checks come first, then the text, and the write last.
std::optional<QString> write_fit_file(const QString& path, const std::vector<ProfileEntry>& entries,
                                      const ProfileKeyWriter& writer) {
  if (const QString why = reason_not_a_file(path); !why.isEmpty())
    return QStringLiteral("%1 was not written.  %2").arg(path, why);
  // A new name passes; only an existing file has to prove readable before it may be replaced.
  if (QFileInfo::exists(path) && !readable_regular_file(path))
    return QStringLiteral("%1 exists but cannot be read, so it is not replaced.").arg(path);
  QString reason;
  const std::optional<QByteArray> text = composed_text(entries, writer, reason);
  if (!text) return reason;

  const files::WriteOutcome outcome = write_whole_file(path, *text);
  if (!outcome.written()) return QStringLiteral("%1 was not written.  %2").arg(path, reason_of(outcome));
  return std::nullopt;
}

namespace {

std::optional<QString> choose_fit_file_name(CommandContext& c) {
  const desktop::FileDialogRequest request = save_request(
      QStringLiteral("Save Current Fitting State"), QStringLiteral("Current Fitting| *.* "), QStringLiteral("*.*"));
  return choose_file_to_write(request, c.store,
                              {QStringLiteral("File Name Error"), QStringLiteral("Please Use Another Name.")},
                              &c.window);
}

void report_failed_save(CommandContext& c, const QString& reason) {
  desktop::exclamation(QStringLiteral("Unknown Error! ") + reason, QStringLiteral("File Creation Error"),
                       &c.window);
}

}  // namespace

void SaveCurrentState_Click(CommandContext& c, const ProfileKeyWriter& writer) {
  Module1& m = c.store;
  // Declared before the dialog opens, so it is destroyed on each way out of the function, a
  // cancelled dialog included.
  const BackToWorkingFolder back_home(m);
  const std::optional<QString> path = choose_fit_file_name(c);
  if (!path) return;
  // Values typed since the last read of the table are part of the state.
  const std::optional<ParamVector> values = c.table.values();
  // Without a full set of values there is no state to save, so the command ends before any file is
  // written.
  if (!values) return;
  const auto captured = capture_fit_file_state(m, *values, *path, QDateTime::currentDateTime());
  // A number above 9999 is reported here with its data set and point, before write_fit_file is
  // reached.
  if (const CaptureRefusal* refusal = std::get_if<CaptureRefusal>(&captured)) {
    report_failed_save(
        c, QStringLiteral("Data set %1 has a left-out point beyond point %2 (point %3), which a "
                          "fit-file cannot hold.  No file was written.")
               .arg(refusal->data_set)
               .arg(kLargestLeftOutNumber)
               .arg(refusal->point));
    return;
  }
  if (const std::optional<QString> failed =
          write_fit_file(*path, fit_file_entries(std::get<FitFileState>(captured)), writer)) {
    report_failed_save(c, *failed);
    return;
  }
  // Reached only after a successful write, so the output file never names a state that was not
  // saved.
  append_output_lines({QString(), QStringLiteral("Saved Fitting State: ") + *path, QString()});
}

}  // namespace tolv::front
