#include "common/output_file_lines.h"

#include <cstdio>

#include <QFile>

#include "common/data_store.h"
#include "common/output_file_failure.h"
#include "regular_file.h"

namespace tolv::front {

namespace {

// A full disk may show on the write or only on the close, which writes what
// the stream still holds: both are checked.  A FIFO or a socket is not
// opened at all, so the program never waits for a reader.
bool append_to_file(const QByteArray& path, const QByteArray& text) {
  files::OpenStatus status;
  std::FILE* file = files::fopen_for_writing(path.constData(), "a", status);
  if (!file) return false;
  const auto size = static_cast<std::size_t>(text.size());
  const bool written = std::fwrite(text.constData(), 1, size, file) == size;
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

}  // namespace

bool append_output_lines(const QStringList& lines) {
  const QString name = the_store().OutFileName.trimmed();
  if (name.isEmpty()) return false;
  QByteArray text;
  for (const QString& line : lines) {
    text += line.toLocal8Bit();
    text += '\n';
  }
  if (append_to_file(QFile::encodeName(name), text)) return true;
  report_output_file_failure(name);
  return false;
}

}  // namespace tolv::front
