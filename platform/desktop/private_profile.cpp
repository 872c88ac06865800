#include "private_profile.h"

#include <filesystem>

#include "whole_file_writer.h"

namespace tolv::desktop {

namespace {

// The new text replaces the old file only when written whole (see
// whole_file_writer.h), so a full disk or a failing device leaves the old
// file as it was.  A profile reached through links is written where the
// last link points, and its folder is made when missing.
bool write_profile(const std::string& text, const std::string& file) {
  const std::filesystem::path path = files::file_to_replace(file);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return files::write_whole_file(path.string(), text).written();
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
  return WritePrivateProfileKeys([&](ProfileDocument& doc) { return doc.set(section, key, value); }, file);
}

bool WritePrivateProfileKeys(const std::function<bool(ProfileDocument&)>& change, const std::string& file) {
  LoadedProfile profile = load_profile(file);
  // A file that exists but cannot be read is never replaced: its settings
  // would be lost for the keys written.
  if (profile.state == ProfileState::Unreadable) return false;
  if (!change(profile.document)) return false;
  return write_profile(profile.document.text(), file);
}

}  // namespace tolv::desktop
