/*
 * Looks at the path through QFileInfo, so a link to a regular file counts as a file.
 */
#include "file_exists.h"

#include <QFileInfo>

namespace tolv::desktop {

int16_t FileExists(const QString& path) {
  if (path.isEmpty()) return 0;
  return QFileInfo(path).isFile() ? -1 : 0;
}

}  // namespace tolv::desktop
