/*
 * Filters a directory listing by case-insensitive name comparison; the single lookup takes the
 * first match in the listing's name order.
 */
#include "common/file_any_case.h"

namespace tolv::front {

QStringList files_named_any_case(const QDir& dir, const QString& name) {
  QStringList out;
  // Hidden and system entries are asked for explicitly, since QDir otherwise leaves them out.
  const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& e : entries)
    if (e.compare(name, Qt::CaseInsensitive) == 0) out << dir.filePath(e);
  return out;
}

QString find_file_any_case(const QDir& dir, const QString& name) {
  const QStringList found = files_named_any_case(dir, name);
  return found.isEmpty() ? QString() : found.front();
}

}  // namespace tolv::front
