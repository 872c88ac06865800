#include "session/title_line_file.h"

#include <QFile>

#include "common/data_store.h"

namespace tolv::front {

bool create_with_title_line(const Module1& m, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray line = (fixed_text(m.ProgramTitle, 16) + u'\n').toLocal8Bit();
  const bool written = file.write(line) == line.size();
  file.close();
  return written && file.error() == QFileDevice::NoError;
}

}  // namespace tolv::front
