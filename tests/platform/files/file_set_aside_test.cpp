// An old file kept aside while another writer makes a new one of its name:
// kept new files replace it, and anything else (no new file, an empty one, a
// writer that gave up) brings the old file back as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file_set_aside.h"

#include "support/scratch_folder_test.h"

namespace tolv::files {
namespace {

// Plays the other writer around a FileSetAside: the test calls set_aside, puts a new file under
// the freed name with put, then either calls keep_new or lets the object go out of scope. The
// checks on the restored file stand after the inner scope, because the destructor is the last
// point at which the old file can come back. Comparing names() with the full expected list also
// catches a set-aside copy left behind.
class FileSetAsideTest : public test::ScratchFolderTest {
};

TEST_F(FileSetAsideTest, AKeptNewFileReplacesTheOldOne) {
  const std::string p = path("moments.txt");
  put(p, "old dump\n");
  FileSetAside aside(p);
  ASSERT_TRUE(aside.set_aside());
  EXPECT_FALSE(std::filesystem::exists(p));
  put(p, "new dump\n");
  EXPECT_TRUE(aside.keep_new().written());
  EXPECT_EQ(content(p), "new dump\n");
  EXPECT_EQ(names(), std::vector<std::string>{"moments.txt"});
}

TEST_F(FileSetAsideTest, TheOldFileComesBackUnlessANewOneIsKept) {
  struct Case {
    const char* what;
    const char* left_by_writer;  // null: the writer removed its file
    bool keep;
    const char* reason;
  };
  // In the last two cases the writer's file is asked to be kept and refused, so the old file must
  // return even after a call to keep_new.
  const Case cases[] = {
      {"a writer that gave up half-way", "half a dum", false, ""},
      {"a writer that removed its file", nullptr, true, "The new file is missing."},
      {"an empty new file", "", true, "Nothing was written into it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string p = path("moments.txt");
    put(p, "old dump\n");
    ::chmod(p.c_str(), 0604);
    {
      // Declared in a scope of its own so that it is destroyed before the old content, permissions
      // and folder listing are checked.
      FileSetAside aside(p);
      ASSERT_TRUE(aside.set_aside());
      if (c.left_by_writer) put(p, c.left_by_writer);
      if (c.keep) {
        const WriteOutcome kept = aside.keep_new();
        EXPECT_EQ(kept.failure, WriteFailure::Failed);
        EXPECT_EQ(kept.reason, c.reason);
      }
    }
    EXPECT_EQ(content(p), "old dump\n");
    struct stat info {};
    ASSERT_EQ(::stat(p.c_str(), &info), 0);
    // 0604 is a mode a newly created file would hardly get from the umask, so it shows that the
    // old file itself, or its mode, came back and not just its text.
    EXPECT_EQ(info.st_mode & 0777, 0604u);
    EXPECT_EQ(names(), std::vector<std::string>{"moments.txt"});
  }
}

TEST_F(FileSetAsideTest, WithoutAnOldFileAFileNotKeptGoes) {
  const std::string p = path("moments.txt");
  {
    FileSetAside aside(p);
    // Having no old file is not an error: set_aside succeeds, and the name then has to end up free
    // again.
    ASSERT_TRUE(aside.set_aside());
    put(p, "title only\n");
  }
  EXPECT_TRUE(names().empty());
}

TEST_F(FileSetAsideTest, TheFileBehindALinkIsKeptAsideAndTheLinkStays) {
  put(path("real.txt"), "old dump\n");
  // The target is relative and resolves against the link's own folder, so it names the real.txt
  // written above.
  std::filesystem::create_symlink("real.txt", path("link.txt"));
  {
    FileSetAside aside(path("link.txt"));
    ASSERT_TRUE(aside.set_aside());
    put(path("link.txt"), "half");  // written through the dangling link
  }
  EXPECT_TRUE(std::filesystem::is_symlink(path("link.txt")));
  // Putting the old file back under the link's name would fail here: real.txt would hold "half"
  // and the link would be gone.
  EXPECT_EQ(content(path("real.txt")), "old dump\n");
}

TEST_F(FileSetAsideTest, ANameThatReachesNoFileIsNotTouched) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0666), 0);
  FileSetAside aside(path("fifo"));
  // set_aside itself reports the refusal, and outcome() tells why; the FIFO must still be there
  // under its name while the object lives.
  EXPECT_FALSE(aside.set_aside());
  EXPECT_EQ(aside.outcome().failure, WriteFailure::NotAFile);
  struct stat info {};
  ASSERT_EQ(::stat(path("fifo").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace
}  // namespace tolv::files
