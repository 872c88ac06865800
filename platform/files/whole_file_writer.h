// Putting a file the user named in place whole.  The new text goes into a
// scratch file beside the old one, is written, flushed and synced, and its
// size on disk is compared with what was written; only then is it renamed
// over the old file.  Any failure removes the scratch file and leaves the old
// file byte for byte as it was.  Checking every step matters: on a full disk
// a buffered writer's commit has reported success for a file its last block
// never reached.
//
// A name that reaches a folder, a FIFO, a device or a socket is refused
// before anything is opened, so nothing ever waits for a reader and no
// device node is replaced by a file.  Symbolic links are followed: the file
// a link leads to is replaced and the link stays a link.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolv::files {

enum class WriteFailure {
  None,
  NotAFile,  // the name reaches a folder, a FIFO, a device or a socket
  Failed,    // the scratch file could not be made, written, synced or put in place
};

struct WriteOutcome {
  WriteFailure failure = WriteFailure::None;
  std::string reason;  // a sentence for the user's message; empty when written
  int error = 0;       // the system's error number behind the failure, 0 when there is none
  bool written() const { return failure == WriteFailure::None; }
};

// Why PATH cannot take a file written whole: "It is a named pipe (FIFO), not
// a file." and its likes, or empty when PATH is missing or an ordinary file.
// Looks at the name only; opens nothing.
std::string reason_not_a_file(const std::string& path);

// The file that a whole write of PATH replaces: where its symbolic links
// lead, relative links taken from the folder of the link.
std::string file_to_replace(const std::string& path);

// Writes BYTES as the whole file PATH (see above).
WriteOutcome write_whole_file(const std::string& path, std::string_view bytes);

// A scratch file beside TARGET for a writer that fills it by name (the
// engine), put in place by put_in_place().  Until then, and whenever that
// fails, the destructor removes it.
class ScratchFile {
 public:
  // Creates the scratch file, with a name of at most MAX_NAME bytes when
  // one fits: TARGET followed by a dot and six characters, else a shorter
  // hidden name in the same folder.  created() tells whether that worked.
  explicit ScratchFile(const std::string& target, std::size_t max_name = std::string::npos);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  bool created() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }
  // The file that put_in_place() replaces: the target, its links followed.
  const std::string& target() const { return target_; }
  // Why the scratch file could not be made; empty when it was.
  const WriteOutcome& creation() const { return creation_; }

  // Appends BYTES; false when not all of them were written.
  bool append(std::string_view bytes);

  // Syncs the file, checks that it holds EXPECTED bytes (only that it is not
  // empty when EXPECTED is npos) and renames it over the target.  The scratch
  // file must still be the one made here: a writer that removed it or put
  // another file in its place fails the check.
  WriteOutcome put_in_place(std::size_t expected = std::string::npos);

 private:
  std::string target_;  // the file replaced, links followed
  std::string name_;
  unsigned long long device_ = 0;  // the scratch file's identity, to remove only it
  unsigned long long inode_ = 0;
  int fd_ = -1;
  bool placed_ = false;
  int write_error_ = 0;  // errno of the first failed append
  WriteOutcome creation_;
};

}  // namespace tolv::files
