// The checked whole-file writer: a file is replaced only by a complete,
// synced copy of the same size; a full disk (a per-process size limit, and a
// small tmpfs where one can be mounted) leaves the old file byte for byte
// and no scratch file; names that reach no ordinary file are refused before
// anything is opened; a scratch file filled by name is checked before it is
// put in place.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "whole_file_writer.h"

#include "support/scratch_folder_test.h"

namespace tolv::files {
namespace {

// Exercises two ways to replace a file: write_whole_file, which takes the complete text, and
// ScratchFile, which is filled by append or by name and then moved over the target by
// put_in_place. The failure cases follow one pattern: an old file is put down, the write is made
// to fail, and then the outcome's reason, the old content and the folder listing are compared. The
// listing is what reveals a scratch file left behind. Limits, mounts and the umask reach beyond
// one call, so each is undone within the test that sets it.
class WholeFileWriter : public test::ScratchFolderTest {
};

std::string text_of(std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += "Par148=-9.912345678E+00\n";
  // Whole lines of 24 bytes overshoot the size and are cut back: for 100 bytes the loop stops at
  // 120, and the last line ends up partial.
  text.resize(bytes);
  return text;
}

TEST_F(WholeFileWriter, ReplacesAFileWholeAndKeepsItsPermissions) {
  const std::string p = path("state.fit");
  put(p, "old\n");
  ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
  const WriteOutcome outcome = write_whole_file(p, text_of(100000));
  EXPECT_TRUE(outcome.written()) << outcome.reason;
  EXPECT_EQ(content(p), text_of(100000));
  struct stat info {};
  ASSERT_EQ(::stat(p.c_str(), &info), 0);
  // The new content must carry the old file's 0640, whatever mode the scratch copy was created
  // with.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(names_in(dir_), std::vector<std::string>{"state.fit"});
}

TEST_F(WholeFileWriter, ANewFileGetsWhatTheUmaskLeaves) {
  // Restored straight after the call, before an ASSERT can leave the test, since later tests in
  // this process would inherit it.
  const mode_t old = ::umask(027);
  const WriteOutcome outcome = write_whole_file(path("new.txt"), "text\n");
  ::umask(old);
  ASSERT_TRUE(outcome.written()) << outcome.reason;
  struct stat info {};
  ASSERT_EQ(::stat(path("new.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(WholeFileWriter, AFullDiskLeavesTheOldFileAndNoScratchFile) {
  const std::string p = path("state.fit");
  put(p, "[Old]\nkey=kept\n");
  // Three points of failure for 8000 bytes: at the first byte, about half-way, and one byte short
  // of the end, where a short write is easiest to miss.
  for (std::size_t limit : {std::size_t(0), std::size_t(4096), std::size_t(7999)}) {
    SCOPED_TRACE("room for " + std::to_string(limit) + " bytes");
    WriteOutcome outcome;
    {
      // The limit holds for every file this process writes, so the scope ends before the checks
      // and before anything else needs to write.
      test::FileSizeLimit full(limit);
      outcome = write_whole_file(p, text_of(8000));
    }
    EXPECT_EQ(outcome.failure, WriteFailure::Failed);
    // This is the system's text for EFBIG, so the reason must carry the error of the failed write
    // and not a general message.
    EXPECT_NE(outcome.reason.find("File too large"), std::string::npos) << outcome.reason;
    EXPECT_EQ(content(p), "[Old]\nkey=kept\n");
    EXPECT_EQ(names_in(dir_), std::vector<std::string>{"state.fit"});
  }
}

// A real small file system, filled until fewer bytes are free than the new
// file needs.  Mounting needs privileges the machine may not give.
TEST_F(WholeFileWriter, AFullTmpfsLeavesTheOldFile) {
  const std::string mount_point = path("small");
  std::filesystem::create_directory(mount_point);
  if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  // Its destructor runs when the body ends, also after a failed ASSERT, and so before TearDown,
  // whose remove_all could not remove a folder that is still a mount point.
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount(at.c_str()); }
  } unmount{mount_point};
  const std::string p = mount_point + "/state.fit";
  put(p, "[Old]\nkey=kept\n");
  // With 4096-byte pages the 64 KiB hold 16: the filler takes 57344 bytes, or 14 pages, and
  // state.fit one. The single page left is too little for 8000 bytes, which need two.
  put(mount_point + "/filler", text_of(64 * 1024 - 4096 * 2));  // one block or so left
  const WriteOutcome outcome = write_whole_file(p, text_of(8000));
  EXPECT_EQ(outcome.failure, WriteFailure::Failed);
  EXPECT_NE(outcome.reason.find("No space left on device"), std::string::npos) << outcome.reason;
  EXPECT_EQ(content(p), "[Old]\nkey=kept\n");
  EXPECT_EQ(names_in(mount_point), (std::vector<std::string>{"filler", "state.fit"}));
}

TEST_F(WholeFileWriter, NamesThatReachNoFileAreRefusedUntouched) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0666), 0);
  std::filesystem::create_directory(path("folder"));
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path("socket").c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // A link is judged by what it leads to, so it must give the same reason as the FIFO itself.
  std::filesystem::create_symlink(path("fifo"), path("link-to-fifo"));
  struct Case {
    std::string name;
    const char* reason;
  };
  const Case cases[] = {
      {path("fifo"), "It is a named pipe (FIFO), not a file."},
      {path("link-to-fifo"), "It is a named pipe (FIFO), not a file."},
      {path("folder"), "It is a folder, not a file."},
      {path("socket"), "It is a socket, not a file."},
      {"/dev/null", "It is a device, not a file."},
  };
  // Taken once all the special files exist, so that an equal listing afterwards shows that nothing
  // was added or removed by the refused writes.
  const std::vector<std::string> before = names_in(dir_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The check on its own and the writer must agree word for word on the reason.
    EXPECT_EQ(reason_not_a_file(c.name), c.reason);
    const WriteOutcome outcome = write_whole_file(c.name, "text\n");
    EXPECT_EQ(outcome.failure, WriteFailure::NotAFile);
    EXPECT_EQ(outcome.reason, c.reason);
  }
  ::close(sock);
  EXPECT_EQ(names_in(dir_), before);
  struct stat info {};
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  // Moving a finished copy over the name would have turned the device into an ordinary file; it
  // must still be a character device.
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  // A missing name gives an empty reason, because a name not yet in use is a valid target for a
  // new file.
  EXPECT_EQ(reason_not_a_file(path("missing")), "");
}

TEST_F(WholeFileWriter, ALinkStaysALinkToTheFileReplaced) {
  put(path("kept.ini"), "old\n");
  std::filesystem::create_symlink("kept.ini", path("link.ini"));
  ASSERT_TRUE(write_whole_file(path("link.ini"), "new\n").written());
  // Replacing the name as given would put an ordinary file where the link was and leave kept.ini
  // with its old text.
  EXPECT_TRUE(std::filesystem::is_symlink(path("link.ini")));
  EXPECT_EQ(content(path("kept.ini")), "new\n");
}

TEST_F(WholeFileWriter, AMissingFolderIsAFailureWithItsReason) {
  const WriteOutcome outcome = write_whole_file(path("no/such/folder/x.txt"), "text\n");
  EXPECT_EQ(outcome.failure, WriteFailure::Failed);
  EXPECT_NE(outcome.reason.find("No such file or directory"), std::string::npos) << outcome.reason;
}

// The engine fills a scratch file by name, as it would any file: opened
// again with "w", written, closed.
void fill_by_name(const std::string& name, const std::string& text) {
  // "w" empties the existing file in place and does not make another one, so the scratch file
  // stays the same file, unlike in the case below where its filler removes it.
  std::FILE* f = std::fopen(name.c_str(), "w");
  // A failed ASSERT here leaves only this helper; the calling test goes on to its own checks.
  ASSERT_NE(f, nullptr);
  std::fputs(text.c_str(), f);
  ASSERT_EQ(std::fclose(f), 0);
}

TEST_F(WholeFileWriter, AScratchFileFilledByNameIsPutInPlace) {
  const std::string p = path("moments.txt");
  put(p, "old\n");
  ScratchFile scratch(p);
  ASSERT_TRUE(scratch.created());
  // rfind with position 0 looks only at the start, so 0 means that the name begins with the
  // target's path and a dot, which places it in the same folder.
  EXPECT_EQ(scratch.name().rfind(p + ".", 0), 0u);
  fill_by_name(scratch.name(), "moments\n");
  ASSERT_TRUE(scratch.put_in_place().written());
  EXPECT_EQ(content(p), "moments\n");
  EXPECT_EQ(names_in(dir_), std::vector<std::string>{"moments.txt"});
}

TEST_F(WholeFileWriter, AScratchFileNotPutInPlaceGoesAndTheOldFileStays) {
  const std::string p = path("moments.txt");
  put(p, "old\n");
  {
    ScratchFile scratch(p);
    // put_in_place is not called, so leaving the scope has to remove the half-written file.
    fill_by_name(scratch.name(), "half");
  }
  EXPECT_EQ(content(p), "old\n");
  EXPECT_EQ(names_in(dir_), std::vector<std::string>{"moments.txt"});
}

TEST_F(WholeFileWriter, AScratchFileOfTheWrongSizeIsNotPutInPlace) {
  const std::string p = path("list.lst");
  put(p, "old\n");
  struct Case {
    const char* what;
    // Runs between append and put_in_place and changes the file through its name, behind the
    // object's back.
    std::function<void(ScratchFile&)> spoil;
    // npos stands for a size not known beforehand; the case that uses it is still refused, because
    // the file is empty.
    std::size_t expected;
    const char* reason;
  };
  const Case cases[] = {
      {"cut short behind the writer's back", [](ScratchFile& s) { (void)!::truncate(s.name().c_str(), 3); },
       std::size_t(6), "Only 3 of 6 bytes reached the disk."},
      {"emptied by a filler that wrote nothing", [](ScratchFile& s) { fill_by_name(s.name(), ""); },
       std::string::npos, "Nothing was written into it."},
      {"removed by its filler", [](ScratchFile& s) { std::filesystem::remove(s.name()); }, std::size_t(6),
       "Its scratch file was removed or replaced while it was written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFile scratch(p);
    // Six bytes, counting "\r\n"; cut to 3 they give the "Only 3 of 6 bytes" of the first case.
    ASSERT_TRUE(scratch.append("new!\r\n"));
    c.spoil(scratch);
    const WriteOutcome outcome = scratch.put_in_place(c.expected);
    EXPECT_EQ(outcome.failure, WriteFailure::Failed);
    EXPECT_EQ(outcome.reason, c.reason);
    EXPECT_EQ(content(p), "old\n");
  }
  // Checked after the loop, when each ScratchFile has been destroyed, so no refused copy may
  // remain.
  EXPECT_EQ(names_in(dir_), std::vector<std::string>{"list.lst"});
}

TEST_F(WholeFileWriter, AScratchNameKeepsWithinTheLengthAsked) {
  const std::string p = path("a-rather-long-name.txt");
  // Seven more than the target's length leaves room for the dot and six further characters, so the
  // usual form of the name fits.
  ScratchFile fits(p, p.size() + 7);
  EXPECT_EQ(fits.name().rfind(p + ".", 0), 0u);
  // With no room beyond the target's own length, the path plus a dot cannot fit; a shorter file
  // name must be found, still in the target's folder.
  ScratchFile shorter(p, p.size());
  ASSERT_TRUE(shorter.created());
  EXPECT_LE(shorter.name().size(), p.size());
  EXPECT_EQ(std::filesystem::path(shorter.name()).parent_path(), dir_);
  // Five characters cannot even hold the folder's path, so no name is possible, and creation()
  // reports this as a failure.
  ScratchFile none(p, 5);
  EXPECT_FALSE(none.created());
  EXPECT_EQ(none.creation().failure, WriteFailure::Failed);
}

}  // namespace
}  // namespace tolv::files
