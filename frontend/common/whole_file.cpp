/*
 * Converts Qt names and bytes to standard types for the files functions, and their reasons back to
 * QString.
 */
#include "common/whole_file.h"

#include <QFile>

namespace tolv::front {

files::WriteOutcome write_whole_file(const QString& path, const QByteArray& bytes) {
  // The view carries its length, so zero bytes within BYTES do not end it.
  return files::write_whole_file(QFile::encodeName(path).toStdString(),
                                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString reason_not_a_file(const QString& path) {
  return QString::fromStdString(files::reason_not_a_file(QFile::encodeName(path).toStdString()));
}

QString reason_of(const files::WriteOutcome& outcome) { return QString::fromStdString(outcome.reason); }

}  // namespace tolv::front
