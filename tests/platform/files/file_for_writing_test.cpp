// Opening a user-named file for writing: the stdio modes keep their meaning,
// a FIFO or a socket is refused at once whether or not anyone reads it, and
// devices stay usable as sinks.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "regular_file.h"

#include "support/scratch_folder_test.h"

namespace tolv::files {
namespace {

// Checks both answers of fopen_for_writing, the stream and the OpenStatus, on names in a fresh
// scratch folder and on two devices. The table-driven cases go through write_with, which opens,
// writes and closes in one go; its false covers a failed write as well as a refused open, so
// status is compared separately to tell the two apart. Tests that look at the stream itself, such
// as its flags or where it appends, open it directly and close it themselves.
class FileForWriting : public test::ScratchFolderTest {
 protected:
  // Writes TEXT through a stream opened with MODE; false when it did not open.
  static bool write_with(const std::string& p, const char* mode, const std::string& text,
                         OpenStatus& status) {
    std::FILE* f = fopen_for_writing(p.c_str(), mode, status);
    if (!f) return false;
    std::fputs(text.c_str(), f);
    const bool ok = std::ferror(f) == 0;
    // The error flag is read first because the stream is gone after fclose. fclose stands on the
    // left of && so that it runs even when a write failed, and its own result counts because
    // buffered text may reach the file only there.
    return std::fclose(f) == 0 && ok;
  }
};

struct ModeCase {
  const char* mode;
  bool existing;       // the file holds "old\n" before
  bool opens;
  // Null means that no file may exist afterwards: a refused "r" on a new name must not create one.
  const char* after;   // the content after writing "new\n"
};

TEST_F(FileForWriting, StdioModesKeepTheirMeaning) {
  const ModeCase cases[] = {
      {"w", true, true, "new\n"},    {"wb", true, true, "new\n"},  {"a", true, true, "old\nnew\n"},
      {"ab", true, true, "old\nnew\n"}, {"a", false, true, "new\n"}, {"wbx", false, true, "new\n"},
      {"wbx", true, false, "old\n"}, {"r", true, false, "old\n"},  {"r", false, false, nullptr},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.existing ? " on an existing file" : " on a new name"));
    const std::string p = path("f.txt");
    // Every case uses the same name, so what the case before left must go first; otherwise "wbx"
    // on a new name would find a file.
    std::filesystem::remove(p);
    if (c.existing) put(p, "old\n");
    // Starts as the opposite of what the refused cases expect, so a call that leaves status alone
    // is noticed there.
    OpenStatus status = OpenStatus::Opened;
    EXPECT_EQ(write_with(p, c.mode, "new\n", status), c.opens);
    EXPECT_EQ(status, c.opens ? OpenStatus::Opened : OpenStatus::Failed);
    if (c.after)
      EXPECT_EQ(content(p), c.after);
    else
      EXPECT_FALSE(std::filesystem::exists(p));
  }
}

TEST_F(FileForWriting, AppendingWritesAtTheEndWhateverTheStreamDid) {
  const std::string p = path("log.txt");
  put(p, "one\n");
  OpenStatus status;
  std::FILE* f = fopen_for_writing(p.c_str(), "a", status);
  ASSERT_NE(f, nullptr);
  // The temporary stream closes at the end of this statement, so "two\n" is in the file before f
  // flushes. A stream that merely started at the old end, offset 4, would write "three\n" over it
  // and leave "one\nthree\n".
  std::ofstream(p, std::ios::binary | std::ios::app) << "two\n";  // another writer meanwhile
  std::fputs("three\n", f);
  ASSERT_EQ(std::fclose(f), 0);
  EXPECT_EQ(content(p), "one\ntwo\nthree\n");
}

TEST_F(FileForWriting, ANewFileGetsThePermissionsFopenGives) {
  // The umask belongs to the whole process, so it is put back before the first ASSERT, which would
  // leave the test on failure.
  const mode_t old = ::umask(027);
  OpenStatus status;
  std::FILE* f = fopen_for_writing(path("new.txt").c_str(), "w", status);
  ::umask(old);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  struct stat info {};
  ASSERT_EQ(::stat(path("new.txt").c_str(), &info), 0);
  // 0666 without the bits of 027 is 0640.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileForWriting, TheStreamBlocksAndIsNotInherited) {
  OpenStatus status;
  std::FILE* f = fopen_for_writing(path("x.txt").c_str(), "w", status);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(::fcntl(::fileno(f), F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(::fcntl(::fileno(f), F_GETFD) & FD_CLOEXEC, 0);
  std::fclose(f);
}

TEST_F(FileForWriting, AFifoIsRefusedWithOrWithoutAReader) {
  const std::string fifo = path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  // Without a reader a plain blocking open for writing would wait; with one it would succeed.
  // Refusing both shows that the kind of file decides, not the state of the pipe.
  for (bool with_reader : {false, true}) {
    SCOPED_TRACE(with_reader ? "with a reader" : "without a reader");
    // O_NONBLOCK lets the reading end open although no writer exists, and keeps the read below
    // from waiting.
    const int reader = with_reader ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    OpenStatus status = OpenStatus::Opened;
    for (const char* mode : {"a", "w", "wb"}) {
      EXPECT_FALSE(write_with(fifo, mode, "lost\n", status)) << mode;
      EXPECT_EQ(status, OpenStatus::NotRegular) << mode;
    }
    if (reader >= 0) {
      char byte;
      // An empty pipe gives 0 when no writer has it open, or -1 when one does; a positive count
      // means that text got through.
      EXPECT_LE(::read(reader, &byte, 1), 0) << "bytes went into the FIFO";
      ::close(reader);
    }
  }
}

TEST_F(FileForWriting, ASocketAFolderAndAMissingFolderAreRefused) {
  const std::string socket_path = path("sock");
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, because copy adds no terminating zero: the last byte must stay one of those
  // zeroed by the initializer.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(s, 1), 0);

  // The folder must count as NotRegular, not as a plain failure, and the empty name is reported
  // like a path whose folder does not exist.
  const struct {
    std::string path;
    OpenStatus status;
  } cases[] = {
      {socket_path, OpenStatus::NotRegular},
      {dir_.string(), OpenStatus::NotRegular},
      {path("no-such-folder/f.txt"), OpenStatus::Missing},
      {"", OpenStatus::Missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    OpenStatus status = OpenStatus::Opened;
    EXPECT_FALSE(write_with(c.path, "a", "lost\n", status));
    EXPECT_EQ(status, c.status);
  }
  ::close(s);
}

// /dev/null is a sink the user may name; /dev/full stands for a full disk:
// it opens, and the failure shows on writing, where callers look for it.
TEST_F(FileForWriting, DevicesAreTaken) {
  OpenStatus status = OpenStatus::Failed;
  EXPECT_TRUE(write_with("/dev/null", "a", "gone\n", status));
  EXPECT_EQ(status, OpenStatus::Opened);
  status = OpenStatus::Failed;
  // The few bytes fit in the stream's buffer, so the error typically appears when fclose flushes
  // them; write_with returns false while status still says Opened.
  EXPECT_FALSE(write_with("/dev/full", "a", "no room\n", status));
  EXPECT_EQ(status, OpenStatus::Opened);
}

}  // namespace
}  // namespace tolv::files
