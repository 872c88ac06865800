#include "private_profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace tolv::desktop {

namespace {

// The file that a write replaces: a profile reached through symbolic links
// is written where the last link points, so the links stay links, also when
// the file they lead to does not exist yet.  Relative links are taken from
// the folder of the link.
std::filesystem::path file_to_replace(const std::string& file) {
  constexpr int kMostLinks = 40;  // as the system follows them
  std::filesystem::path path(file);
  for (int i = 0; i < kMostLinks; ++i) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)) || ec) break;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// Mode, owner and group that the new text takes over from the old file; a
// new file gets what the process would create it with.
struct FileAttributes {
  mode_t mode = 0666;
  uid_t owner = static_cast<uid_t>(-1);
  gid_t group = static_cast<gid_t>(-1);
};

FileAttributes attributes_for(const std::filesystem::path& path) {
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

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The new text goes into a file of its own beside the old one and replaces
// it only when written, synced and closed without error, so a full disk or a
// failing device leaves the old file as it was.
bool write_profile(const std::string& text, const std::string& file) {
  const std::filesystem::path path = file_to_replace(file);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const FileAttributes attr = attributes_for(path);

  std::string temp = path.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // Only root may give a file away; for anyone else the owner is already right.
  if (::geteuid() == 0) (void)!::fchown(fd, attr.owner, attr.group);
  bool ok = ::fchmod(fd, attr.mode) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, std::size_t buffer_size,
                                    const std::string& file) {
  return load_profile(file).document.text(section, key, def, buffer_size);
}

int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t def,
                             const std::string& file) {
  return load_profile(file).document.integer(section, key, def);
}

ProfileState profile_state(const std::string& file) { return load_profile(file).state; }

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& file) {
  LoadedProfile profile = load_profile(file);
  // A file that exists but cannot be read is never replaced: its settings
  // would be lost for the one key written.
  if (profile.state == ProfileState::Unreadable) return false;
  if (!profile.document.set(section, key, value)) return false;
  return write_profile(profile.document.text(), file);
}

}  // namespace tolv::desktop
