#include "private_profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "regular_file.h"
#include "whole_file_writer.h"

namespace tolv::desktop {

namespace {

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool same_name(std::string_view a, std::string_view b) {
  a = trim(a);
  b = trim(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// A line and the line end it had in the file: "\n", "\r\n", a lone "\r" or
// nothing on the last line.  Lines keep their own ends on rewrite, so a file
// edited on two systems stays as it was outside the key written.
struct ProfileLine {
  std::string text;
  std::string end;
};

struct ProfileText {
  std::vector<ProfileLine> lines;
  std::string usual_end = "\n";  // for lines the write adds
};

enum class ProfileRead { Read, Missing, Unreadable };

// Larger than any settings file or fit-file; a device or a runaway file
// would otherwise be read until memory runs out.
constexpr std::size_t kMaxProfileBytes = 8u << 20;

ProfileText split_lines(const std::string& text) {
  ProfileText p;
  if (text.find("\r\n") != std::string::npos) p.usual_end = "\r\n";
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    ProfileLine line;
    if (end == std::string::npos) {
      line.text = text.substr(start);
      end = text.size();
    } else {
      line.text = text.substr(start, end - start);
      line.end = "\n";
    }
    if (!line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
      line.end.insert(0, "\r");
    }
    p.lines.push_back(std::move(line));
    start = end + 1;
  }
  return p;
}

// A name holding a NUL would be cut short by the system and name another file.
bool usable_name(const std::string& file) {
  return !file.empty() && file.find('\0') == std::string::npos;
}

ProfileRead read_profile(const std::string& file, ProfileText& p) {
  if (!usable_name(file)) return ProfileRead::Unreadable;
  files::FileContent content = files::read_regular_file(file.c_str(), kMaxProfileBytes);
  switch (content.status) {
    case files::OpenStatus::Opened: p = split_lines(content.bytes); return ProfileRead::Read;
    case files::OpenStatus::Missing: return ProfileRead::Missing;
    default: return ProfileRead::Unreadable;
  }
}

std::optional<ProfileText> readable_profile(const std::string& file) {
  ProfileText p;
  if (read_profile(file, p) != ProfileRead::Read) return std::nullopt;
  return p;
}

// The section name of a "[name]" line, if LINE is one.
std::optional<std::string_view> section_of(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  return line.substr(1, (close == std::string_view::npos ? line.size() : close) - 1);
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> key_of(std::string_view line) {
  const std::string_view t = trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{trim(line.substr(0, eq)), trim(line.substr(eq + 1))};
}

// The value of KEY in SECTION.
std::optional<std::string> find_value(const ProfileText& p, std::string_view section,
                                      std::string_view key) {
  bool inside = false;
  for (const ProfileLine& line : p.lines) {
    if (auto s = section_of(line.text)) {
      inside = same_name(*s, section);
      continue;
    }
    if (!inside) continue;
    if (auto k = key_of(line.text); k && same_name(k->key, key)) return std::string(k->value);
  }
  return std::nullopt;
}

std::string unquoted(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

std::string joined(const ProfileText& p) {
  std::string text;
  for (const ProfileLine& line : p.lines) {
    text += line.text;
    text += line.end;
  }
  return text;
}

// The new text replaces the old file only when written whole (see
// whole_file_writer.h), so a full disk or a failing device leaves the old
// file as it was.
bool write_profile(const ProfileText& p, const std::string& file) {
  const std::filesystem::path path = files::file_to_replace(file);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return files::write_whole_file(path.string(), joined(p)).written();
}

// A last line that gets a line after it needs an end: the file's usual one,
// or a LF after the CR it ended in.
void end_line(ProfileText& p, std::size_t i) {
  std::string& end = p.lines[i].end;
  if (end.empty())
    end = p.usual_end;
  else if (end == "\r")
    end = "\r\n";  // the CR the line had stays; a lone CR ends no line for the reader
}

void insert_line(ProfileText& p, std::size_t at, std::string text) {
  if (at > 0) end_line(p, at - 1);
  p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(at), ProfileLine{std::move(text), p.usual_end});
}

// Sets the entry in P; the line of an existing key keeps its own line end.
void set_entry(ProfileText& p, std::string_view section, std::string_view key, const std::string& entry) {
  std::optional<std::size_t> section_line;
  std::size_t insert_at = 0;  // after the last entry of the section
  for (std::size_t i = 0; i < p.lines.size(); ++i) {
    if (auto s = section_of(p.lines[i].text)) {
      if (section_line) break;  // the next section begins
      if (same_name(*s, section)) {
        section_line = i;
        insert_at = i + 1;
      }
      continue;
    }
    if (!section_line) continue;
    if (auto k = key_of(p.lines[i].text); k && same_name(k->key, key)) {
      p.lines[i].text = entry;
      return;
    }
    if (!trim(p.lines[i].text).empty()) insert_at = i + 1;
  }
  if (section_line) {
    insert_line(p, insert_at, entry);
  } else {
    insert_line(p, p.lines.size(), "[" + std::string(trim(section)) + "]");
    insert_line(p, p.lines.size(), entry);
  }
}

// A line break in a name or a value would add lines, and so keys, of its
// own; a "=" in a key or a "]" in a section would read back as another name.
bool fits_one_line(std::string_view section, std::string_view key, std::string_view value) {
  auto breaks = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
  if (breaks(section) || breaks(key) || breaks(value)) return false;
  return key.find('=') == std::string_view::npos && section.find(']') == std::string_view::npos;
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, std::size_t buffer_size,
                                    const std::string& file) {
  std::string result(trim(def));
  if (auto p = readable_profile(file))
    if (auto v = find_value(*p, section, key)) result = unquoted(*v);
  if (buffer_size == 0) return {};
  if (result.size() > buffer_size - 1) result.resize(buffer_size - 1);
  return result;
}

int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t def,
                             const std::string& file) {
  auto p = readable_profile(file);
  if (!p) return def;
  auto v = find_value(*p, section, key);
  if (!v || v->empty()) return def;
  std::string_view s = *v;
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  long long n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    n = std::min<long long>(n * 10 + (c - '0'), static_cast<long long>(INT32_MAX) + 1);
  }
  if (negative) n = -n;
  return static_cast<int32_t>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

ProfileState profile_state(const std::string& file) {
  ProfileText p;
  switch (read_profile(file, p)) {
    case ProfileRead::Read: return ProfileState::Readable;
    case ProfileRead::Missing: return ProfileState::Missing;
    case ProfileRead::Unreadable: break;
  }
  return ProfileState::Unreadable;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& file) {
  if (!fits_one_line(section, key, value)) return false;
  ProfileText p;
  // A file that exists but cannot be read is never replaced: its settings
  // would be lost for the one key written.
  if (read_profile(file, p) == ProfileRead::Unreadable) return false;
  set_entry(p, section, key, std::string(trim(key)) + "=" + std::string(value));
  return write_profile(p, file);
}

}  // namespace tolv::desktop
