/*
 * Appends lines to the output file in the local 8-bit encoding, joined into one write; an empty
 * name, a failed open or a short write returns false.
 */
#include "output_file_lines.h"

#include <QFile>

#include "common/data_store.h"

namespace tolv::front {

bool append_output_lines(const QStringList& lines) {
  const QString name = the_store().OutFileName.trimmed();
  if (name.isEmpty()) return false;
  QFile file(name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  QByteArray text;
  for (const QString& line : lines) {
    text += line.toLocal8Bit();
    text += '\n';
  }
  return file.write(text) == text.size();
}

}  // namespace tolv::front
