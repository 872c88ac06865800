#include "single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace tolv::desktop {

namespace {

QString runtime_folder() {
  QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir;
}

}  // namespace

SingleInstanceLock::SingleInstanceLock(const QString& name)
    : path_(runtime_folder() + u'/' + name + QStringLiteral(".lock")),
      lock_(std::make_unique<QLockFile>(path_)) {
  // The lock is held for the whole run; it never becomes stale while we live.
  lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::acquire() {
  if (lock_->isLocked()) return true;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  return lock_->tryLock(0);
}

}  // namespace tolv::desktop
