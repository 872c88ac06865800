/*
 * Moves an old file out of the way for another writer, then settles which of the two files stays.
 * The constructor records its result in outcome_, and keep_new() and the destructor touch the
 * files only when that holds no failure. Once settled_ is set, the destructor leaves the decision
 * alone.
 */
#include "file_set_aside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "regular_file.h"

namespace tolv::files {

namespace {

WriteOutcome failed(std::string reason) { return {WriteFailure::Failed, std::move(reason)}; }

bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

FileSetAside::FileSetAside(const std::string& path) {
  target_ = file_to_replace(path);
  if (std::string why = reason_not_a_file(target_); !why.empty()) {
    outcome_ = {WriteFailure::NotAFile, std::move(why)};
    return;
  }
  if (!exists(target_)) return;
  // mkstemp reserves a free name; the rename then takes it over.
  std::string name = target_ + ".XXXXXX";
  // For "run.dmp" this gives a name like "run.dmp.a1B2c3" in the same folder, because rename()
  // cannot move a file to another file system.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    outcome_ = failed("The old file could not be kept aside: " + std::string(std::strerror(errno)) + ".");
    return;
  }
  ::close(fd);
  if (::rename(target_.c_str(), name.c_str()) != 0) {
    outcome_ = failed("The old file could not be kept aside: " + std::string(std::strerror(errno)) + ".");
    ::unlink(name.c_str());
    return;
  }
  aside_ = name;
}

FileSetAside::~FileSetAside() {
  if (set_aside() && !settled_) put_back();
}

void FileSetAside::put_back() {
  settled_ = true;
  if (aside_.empty()) {
    // There was no old file: nothing the new writer left may stay.
    struct stat info {};
    // Only an ordinary file is removed; a folder, link or device under the name stays.
    if (::lstat(target_.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(target_.c_str());
    return;
  }
  ::rename(aside_.c_str(), target_.c_str());
}

WriteOutcome FileSetAside::keep_new() {
  if (!set_aside()) return outcome_;
  OpenStatus status;
  const int fd = open_regular_file(target_.c_str(), status);
  WriteOutcome kept;
  struct stat info {};
  if (fd < 0)
    kept = failed("The new file is missing.");
  else if (::fsync(fd) != 0)
    kept = failed("Writing it failed: " + std::string(std::strerror(errno)) + ".");
  else if (::fstat(fd, &info) != 0 || info.st_size == 0)
    kept = failed("Nothing was written into it.");
  if (fd >= 0) ::close(fd);
  if (!kept.written()) {
    put_back();
    return kept;
  }
  settled_ = true;
  // The old copy goes only after the sync and size checks, so a failure before this point can
  // still bring it back.
  if (!aside_.empty()) ::unlink(aside_.c_str());
  return kept;
}

}  // namespace tolv::files
