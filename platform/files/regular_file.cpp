#include "regular_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolv::files {

namespace {

OpenStatus status_of_errno(int error) {
  return error == ENOENT || error == ENOTDIR ? OpenStatus::Missing : OpenStatus::Failed;
}

// Clears O_NONBLOCK again: it was there only so that open() could not wait.
bool make_blocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1;
}

// The open() flags of a stdio write mode, or -1 for a mode that does not
// write.  "b" means nothing here.
int write_flags(const char* mode) {
  if (mode == nullptr) return -1;
  int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  switch (mode[0]) {
    case 'w': flags |= O_TRUNC; break;
    case 'a': flags |= O_APPEND; break;
    default: return -1;
  }
  for (const char* c = mode + 1; *c != '\0'; ++c) {
    if (*c == 'x') flags |= O_EXCL;
    else if (*c != 'b') return -1;
  }
  return flags;
}

// A non-blocking open for writing fails with ENXIO on a FIFO nobody reads
// and on a socket: neither is a file to write, any more than a FIFO with a
// reader is.
OpenStatus status_of_write_errno(int error) {
  return error == ENXIO || error == EISDIR ? OpenStatus::NotRegular : status_of_errno(error);
}

bool takes_writes(mode_t type) { return !S_ISFIFO(type) && !S_ISSOCK(type); }

}  // namespace

int open_regular_file(const char* path, OpenStatus& status, std::size_t max_bytes) {
  if (path == nullptr || *path == '\0') {
    status = OpenStatus::Missing;
    return -1;
  }
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    status = status_of_errno(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    status = S_ISREG(info.st_mode) ? OpenStatus::Failed : OpenStatus::NotRegular;
    ::close(fd);
    return -1;
  }
  if (static_cast<unsigned long long>(info.st_size) > max_bytes) {
    status = OpenStatus::TooLarge;
    ::close(fd);
    return -1;
  }
  if (!make_blocking(fd)) {
    status = OpenStatus::Failed;
    ::close(fd);
    return -1;
  }
  status = OpenStatus::Opened;
  return fd;
}

std::FILE* fopen_regular_file(const char* path, OpenStatus& status, std::size_t max_bytes) {
  const int fd = open_regular_file(path, status, max_bytes);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    status = OpenStatus::Failed;
  }
  return file;
}

std::FILE* fopen_for_writing(const char* path, const char* mode, OpenStatus& status) {
  if (path == nullptr || *path == '\0') {
    status = OpenStatus::Missing;
    return nullptr;
  }
  const int flags = write_flags(mode);
  if (flags == -1) {
    status = OpenStatus::Failed;
    return nullptr;
  }
  const int fd = ::open(path, flags, 0666);
  if (fd < 0) {
    status = status_of_write_errno(errno);
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !takes_writes(info.st_mode) || !make_blocking(fd)) {
    status = takes_writes(info.st_mode) ? OpenStatus::Failed : OpenStatus::NotRegular;
    ::close(fd);
    return nullptr;
  }
  // Created, emptied or positioned by open() already: the stream only takes
  // the descriptor over.
  std::FILE* file = ::fdopen(fd, mode[0] == 'a' ? "a" : "w");
  if (!file) {
    ::close(fd);
    status = OpenStatus::Failed;
    return nullptr;
  }
  status = OpenStatus::Opened;
  return file;
}

FileContent read_regular_file(const char* path, std::size_t max_bytes) {
  FileContent content;
  const int fd = open_regular_file(path, content.status, max_bytes);
  if (fd < 0) return content;
  // The size is only a hint: the file may grow while it is read, and files
  // of /proc report none.  The bound holds whatever the read brings.
  char buffer[65536];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      content.status = OpenStatus::Failed;
      break;
    }
    if (content.bytes.size() + static_cast<std::size_t>(n) > max_bytes) {
      content.status = OpenStatus::TooLarge;
      break;
    }
    content.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (content.status != OpenStatus::Opened) content.bytes.clear();
  return content;
}

FileIdentity identity_of(int fd) {
  FileIdentity id;
  struct stat info {};
  if (fd >= 0 && ::fstat(fd, &info) == 0) {
    id.device = info.st_dev;
    id.inode = info.st_ino;
    id.regular = S_ISREG(info.st_mode);
  }
  return id;
}

FileIdentity identity_of(std::FILE* file) { return identity_of(file ? ::fileno(file) : -1); }

bool remove_written_file(const char* path, const FileIdentity& written) {
  if (!written.regular || path == nullptr) return false;
  // A name that is a link to the file written removes the file, where the
  // partial text lies, and leaves a dangling link like any removed target.
  char* real = ::realpath(path, nullptr);
  if (!real) return false;
  struct stat info {};
  const bool same = ::lstat(real, &info) == 0 && S_ISREG(info.st_mode) &&
                    info.st_dev == written.device && info.st_ino == written.inode;
  const bool removed = same && ::unlink(real) == 0;
  std::free(real);
  return removed;
}

}  // namespace tolv::files
