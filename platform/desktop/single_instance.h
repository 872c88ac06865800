// Detects a copy of the program that is already running: a lock file in the
// user's runtime folder ($XDG_RUNTIME_DIR), held for the whole run.  A lock
// left behind by a copy that died is taken over.
#pragma once

#include <memory>

#include <QString>

class QLockFile;

namespace tolv::desktop {

class SingleInstanceLock {
 public:
  explicit SingleInstanceLock(const QString& name = QStringLiteral("Tolvane-2"));
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // True when this copy now holds the lock; false when another copy does.
  bool acquire();
  QString path() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace tolv::desktop
