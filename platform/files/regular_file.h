// Opening the files a user names.  A name may lead to a FIFO, a device or a
// folder as easily as to a file; opening a FIFO blocks until someone opens
// its other end, and a device such as /dev/zero never ends.  These open
// without blocking and test the type on the open file (so a rename between
// test and open changes nothing): the readers take only regular files, the
// writer anything but a FIFO or a socket.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace tolv::files {

enum class OpenStatus {
  Opened,
  Missing,     // no such file (a dangling link included)
  NotRegular,  // a folder, a FIFO, a device or a socket (for writing: a FIFO or a socket)
  TooLarge,    // larger than the caller takes
  Failed,      // exists but cannot be opened or read
};

inline constexpr std::size_t kAnySize = static_cast<std::size_t>(-1);

// A descriptor open for reading on the regular file PATH of at most
// MAX_BYTES bytes, or -1 with STATUS saying why not.  The descriptor blocks
// as usual once open.
int open_regular_file(const char* path, OpenStatus& status, std::size_t max_bytes = kAnySize);

// The same as a stdio stream ("rb"), or null.
std::FILE* fopen_regular_file(const char* path, OpenStatus& status, std::size_t max_bytes = kAnySize);
inline std::FILE* fopen_regular_file(const char* path, std::size_t max_bytes = kAnySize) {
  OpenStatus ignored;
  return fopen_regular_file(path, ignored, max_bytes);
}

// A stdio stream for writing PATH with the stdio MODE "w", "wb" (created or
// emptied), "a", "ab" (created or appended to) or any of them with "x"
// (created only when new), or null with STATUS saying why not.  The file is
// created with the permissions fopen gives.  A FIFO or a socket is refused
// (NotRegular), whether or not anyone reads it: nothing is written into it
// and the caller never waits for a reader.  Devices are taken, so /dev/null
// stays a sink and /dev/full a disk that takes no more.
std::FILE* fopen_for_writing(const char* path, const char* mode, OpenStatus& status);

// The whole content of the regular file PATH when it holds at most MAX_BYTES
// bytes.  A read that fails part-way gives Failed, never a shortened text.
struct FileContent {
  OpenStatus status = OpenStatus::Failed;
  std::string bytes;
};
FileContent read_regular_file(const char* path, std::size_t max_bytes);

// The identity of an open file, to remove exactly the file one wrote and
// never a device or some other file that took its name meanwhile.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool regular = false;
};
FileIdentity identity_of(int fd);
FileIdentity identity_of(std::FILE* file);

// Removes PATH when it is still the regular file described by WRITTEN.
// Returns whether it was removed.
bool remove_written_file(const char* path, const FileIdentity& written);

}  // namespace tolv::files
