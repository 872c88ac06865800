/*
 * Decides whether a path reaches a file in use by the program and runs the save dialog that keeps
 * commands off such files. choose_file_to_write loops over dialog, name completion, protected_file
 * and not_a_file_text until a name passes or the user cancels. protected_file rests on same_file,
 * which asks the file system when both files exist and compares resolved names otherwise. The
 * deviations file comes from a callback held in one static, so its name is asked for afresh with
 * each command.
 */
#include "common/protected_files.h"

#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/data_store.h"
#include "common/whole_file.h"

namespace tolv::front {

namespace {

std::filesystem::path native(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path.trimmed()).toStdString());
}

// A file not yet created is named by its folder's canonical path and its
// own name.
QString resolved_name(const QString& path) {
  // Only the folder is resolved through links: with /a linking to /b, a new /a/x.fit and /b/x.fit
  // both become /b/x.fit.
  const QFileInfo info(path.trimmed());
  const QString folder = info.absoluteDir().canonicalPath();
  // canonicalPath is empty when the folder does not exist, so the cleaned absolute path stands in
  // for it.
  if (folder.isEmpty()) return QDir::cleanPath(info.absoluteFilePath());
  return QDir(folder).filePath(info.fileName());
}

}  // namespace

bool same_file(const QString& a, const QString& b) {
  // A blank name matches nothing, not even another blank one, so an unset output or deviations
  // file protects no path.
  if (a.trimmed().isEmpty() || b.trimmed().isEmpty()) return false;
  std::error_code ec;
  // equivalent compares the files themselves, which catches hard links that no comparison of names
  // could; it needs both to exist.
  if (std::filesystem::exists(native(a), ec) && std::filesystem::exists(native(b), ec)) {
    const bool same = std::filesystem::equivalent(native(a), native(b), ec);
    // When the file system cannot answer, the names below decide.
    if (!ec) return same;
  }
  return resolved_name(a) == resolved_name(b);
}

ProtectedFile protected_file(const Module1& m, const QString& deviations_file, const QString& path) {
  // The first match wins: a path that is both the output file and a loaded data file is reported
  // as the output file.
  if (same_file(path, m.OutFileName)) return ProtectedFile::kOutputFile;
  for (int i = 0; i < m.NumDataSets && i < kMaxSets; ++i)
    if (same_file(path, m.FileNames(i))) return ProtectedFile::kDataFile;
  if (same_file(path, deviations_file)) return ProtectedFile::kDeviationsFile;
  return ProtectedFile::kNone;
}

namespace {

std::function<QString()>& deviations_source() {
  static std::function<QString()> source;
  return source;
}

}  // namespace

void set_deviations_file_source(std::function<QString()> source) { deviations_source() = std::move(source); }

// With no source set the name is empty, which same_file never matches.
QString deviations_file_in_use() { return deviations_source() ? deviations_source()() : QString(); }

QString cannot_overwrite_text(ProtectedFile kind) {
  switch (kind) {
    case ProtectedFile::kOutputFile: return QStringLiteral("CANNOT Overwrite Current Output File!");
    case ProtectedFile::kDataFile: return QStringLiteral("CANNOT Overwrite a Loaded Data File!");
    case ProtectedFile::kDeviationsFile: return QStringLiteral("CANNOT Overwrite Current Deviations File!");
    case ProtectedFile::kNone: break;
  }
  return {};
}

desktop::FileDialogRequest save_request(const QString& title, const QString& filter,
                                        const QString& file_name) {
  desktop::FileDialogRequest request;
  request.kind = desktop::FileDialogRequest::Save;
  request.title = title;
  request.filter = filter;
  request.file_name = file_name;
  request.confirm_overwrite = true;
  request.confirm_create = true;
  return request;
}

QString not_a_file_text(const QString& path, const ProtectedRefusal& refusal) {
  const QString why = reason_not_a_file(path);
  if (why.isEmpty()) return {};
  return path + QStringLiteral("\n\r") + why + QStringLiteral("\n\r") + refusal.second_line;
}

std::optional<QString> choose_file_to_write(const desktop::FileDialogRequest& request, const Module1& m,
                                            const ProtectedRefusal& refusal, QWidget* parent,
                                            const NameCompletion& complete) {
  // Asked once before the loop, so every name tried in this command is checked against the same
  // deviations file.
  const QString deviations_file = deviations_file_in_use();
  for (;;) {
    std::optional<QString> chosen = desktop::file_dialog(request, parent);
    if (!chosen || chosen->trimmed().isEmpty()) return std::nullopt;
    // Completion comes before the checks, so they judge the name that is returned: if it turns
    // "run" into "run.out", it is "run.out" that is compared.
    if (complete) chosen = complete(*chosen);
    const ProtectedFile kind = protected_file(m, deviations_file, *chosen);
    if (kind != ProtectedFile::kNone) {
      // The two characters between the lines are as the program has always
      // written them.
      desktop::exclamation(cannot_overwrite_text(kind) + QStringLiteral("\n\r") + refusal.second_line,
                           refusal.title, parent);
      continue;
    }
    // Opening a FIFO to write waits for a reader, and a device or a folder
    // is no file to replace: the user is asked for another name at once.
    if (const QString refused = not_a_file_text(*chosen, refusal); !refused.isEmpty()) {
      desktop::exclamation(refused, refusal.title, parent);
      continue;
    }
    return chosen;
  }
}

}  // namespace tolv::front
