#include "common/protected_files.h"

#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/data_store.h"

namespace tolv::front {

namespace {

std::filesystem::path native(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path.trimmed()).toStdString());
}

// A file not yet created is named by its folder's canonical path and its
// own name.
QString resolved_name(const QString& path) {
  const QFileInfo info(path.trimmed());
  const QString folder = info.absoluteDir().canonicalPath();
  if (folder.isEmpty()) return QDir::cleanPath(info.absoluteFilePath());
  return QDir(folder).filePath(info.fileName());
}

}  // namespace

bool same_file(const QString& a, const QString& b) {
  if (a.trimmed().isEmpty() || b.trimmed().isEmpty()) return false;
  std::error_code ec;
  if (std::filesystem::exists(native(a), ec) && std::filesystem::exists(native(b), ec)) {
    const bool same = std::filesystem::equivalent(native(a), native(b), ec);
    if (!ec) return same;
  }
  return resolved_name(a) == resolved_name(b);
}

ProtectedFile protected_file(const Module1& m, const QString& deviations_file, const QString& path) {
  if (same_file(path, m.OutFileName)) return ProtectedFile::kOutputFile;
  for (int i = 0; i < m.NumDataSets && i < kMaxSets; ++i)
    if (same_file(path, m.FileNames(i))) return ProtectedFile::kDataFile;
  if (same_file(path, deviations_file)) return ProtectedFile::kDeviationsFile;
  return ProtectedFile::kNone;
}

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

std::optional<QString> choose_file_to_write(const desktop::FileDialogRequest& request, const Module1& m,
                                            const QString& deviations_file,
                                            const ProtectedRefusal& refusal, QWidget* parent) {
  for (;;) {
    std::optional<QString> chosen = desktop::file_dialog(request, parent);
    if (!chosen || chosen->trimmed().isEmpty()) return std::nullopt;
    const ProtectedFile kind = protected_file(m, deviations_file, *chosen);
    if (kind == ProtectedFile::kNone) return chosen;
    // The two characters between the lines are as the program has always
    // written them.
    desktop::exclamation(cannot_overwrite_text(kind) + QStringLiteral("\n\r") + refusal.second_line,
                         refusal.title, parent);
  }
}

}  // namespace tolv::front
