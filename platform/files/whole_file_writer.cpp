#include "whole_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tolv::files {

namespace {

std::string system_words(int error) { return std::strerror(error); }

WriteOutcome failed(std::string reason) { return {WriteFailure::Failed, std::move(reason), 0}; }

// A failure the system gave as ERROR: "WHAT: <its words>.", the number kept.
WriteOutcome failed_by_system(const std::string& what, int error) {
  return {WriteFailure::Failed, what + ": " + system_words(error) + ".", error};
}

// Mode, owner and group that the new file takes over from the old one; a
// new file gets what the process would create it with.
struct FileAttributes {
  mode_t mode = 0666;
  uid_t owner = static_cast<uid_t>(-1);
  gid_t group = static_cast<gid_t>(-1);
};

FileAttributes attributes_for(const std::string& path) {
  FileAttributes attr;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    attr.mode = info.st_mode & 07777;
    attr.owner = info.st_uid;
    attr.group = info.st_gid;
    return attr;
  }
  // umask can only be read by setting it; it is put back at once.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  attr.mode = 0666 & ~mask;
  return attr;
}

// The scratch name's pattern for mkstemp: TARGET and six characters when
// that fits in MAX_NAME, else the folder and seven; empty when neither fits.
std::string scratch_pattern(const std::string& target, std::size_t max_name) {
  const std::string beside = target + ".XXXXXX";
  if (beside.size() <= max_name) return beside;
  const std::string folder = std::filesystem::path(target).parent_path().string();
  const std::string shorter = (folder.empty() ? std::string() : folder + "/") + "~XXXXXX";
  return shorter.size() <= max_name ? shorter : std::string();
}

bool write_all(int fd, std::string_view text, int& error) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The rename is only lasting once the folder that holds the new name is on
// disk too.  The file is in place either way, so a folder that cannot be
// synced is not a failed write.
void sync_folder_of(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  const std::string folder = parent.empty() ? std::string(".") : parent;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string reason_not_a_file(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return "It is a folder, not a file.";
  if (S_ISFIFO(info.st_mode)) return "It is a named pipe (FIFO), not a file.";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "It is a device, not a file.";
  if (S_ISSOCK(info.st_mode)) return "It is a socket, not a file.";
  return "It is not an ordinary file.";
}

std::string file_to_replace(const std::string& file) {
  constexpr int kMostLinks = 40;  // as the system follows them
  std::filesystem::path path(file);
  for (int i = 0; i < kMostLinks; ++i) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)) || ec) break;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path.string();
}

ScratchFile::ScratchFile(const std::string& target, std::size_t max_name) {
  if (target.empty() || target.find('\0') != std::string::npos) {
    creation_ = failed("The name is not usable.");
    return;
  }
  target_ = file_to_replace(target);
  if (std::string why = reason_not_a_file(target_); !why.empty()) {
    creation_ = {WriteFailure::NotAFile, std::move(why)};
    return;
  }
  std::string pattern = scratch_pattern(target_, max_name);
  if (pattern.empty()) {
    creation_ = failed("The name is too long for a scratch file beside it.");
    return;
  }
  const FileAttributes attr = attributes_for(target_);
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) {
    creation_ = failed_by_system("No scratch file could be made beside it", errno);
    return;
  }
  name_ = pattern;
  struct stat made {};
  if (::fstat(fd_, &made) == 0) {
    device_ = made.st_dev;
    inode_ = made.st_ino;
  }
  // Only root may give a file away; for anyone else the owner is already right.
  if (::geteuid() == 0) (void)!::fchown(fd_, attr.owner, attr.group);
  (void)::fchmod(fd_, attr.mode);
}

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) ::close(fd_);
  if (placed_ || name_.empty()) return;
  // Removes the scratch file, never a file that took its name meanwhile.
  struct stat now {};
  if (::lstat(name_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_)
    ::unlink(name_.c_str());
}

bool ScratchFile::append(std::string_view bytes) {
  if (fd_ < 0 || write_error_ != 0) return false;
  return write_all(fd_, bytes, write_error_);
}

WriteOutcome ScratchFile::put_in_place(std::size_t expected) {
  if (fd_ < 0) return placed_ ? failed("It was put in place already.") : creation_;
  if (write_error_ != 0) return failed_by_system("Writing it failed", write_error_);
  if (::fsync(fd_) != 0) return failed_by_system("Writing it failed", errno);
  struct stat written {};
  struct stat named {};
  if (::fstat(fd_, &written) != 0 || ::lstat(name_.c_str(), &named) != 0 ||
      named.st_dev != written.st_dev || named.st_ino != written.st_ino)
    return failed("Its scratch file was removed or replaced while it was written.");
  const auto size = static_cast<std::size_t>(written.st_size);
  if (expected == std::string::npos && size == 0) return failed("Nothing was written into it.");
  if (expected != std::string::npos && size != expected)
    return failed("Only " + std::to_string(size) + " of " + std::to_string(expected) +
                  " bytes reached the disk.");
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return failed_by_system("Writing it failed", errno);
  if (::rename(name_.c_str(), target_.c_str()) != 0) return failed_by_system("It could not be put in place", errno);
  placed_ = true;
  sync_folder_of(target_);
  return {};
}

WriteOutcome write_whole_file(const std::string& path, std::string_view bytes) {
  ScratchFile scratch(path);
  if (!scratch.created()) return scratch.creation();
  scratch.append(bytes);
  return scratch.put_in_place(bytes.size());
}

}  // namespace tolv::files
