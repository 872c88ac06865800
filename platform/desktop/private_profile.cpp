#include "private_profile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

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

struct ProfileText {
  std::vector<std::string> lines;  // without their line ends
  bool crlf = false;               // the file's own line ends are kept on rewrite
};

std::optional<ProfileText> read_profile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  ProfileText p;
  p.crlf = text.find("\r\n") != std::string::npos;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    p.lines.push_back(std::move(line));
    start = end + 1;
  }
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

// Index of the line holding KEY in SECTION.
std::optional<std::string> find_value(const ProfileText& p, std::string_view section,
                                      std::string_view key) {
  bool inside = false;
  for (const std::string& line : p.lines) {
    if (auto s = section_of(line)) {
      inside = same_name(*s, section);
      continue;
    }
    if (!inside) continue;
    if (auto k = key_of(line); k && same_name(k->key, key)) return std::string(k->value);
  }
  return std::nullopt;
}

std::string unquoted(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// The file that a write replaces: a profile reached through a symbolic link
// is written where the link points, so the link stays a link.
std::filesystem::path file_to_replace(const std::string& file) {
  std::error_code ec;
  const std::filesystem::path path(file);
  if (std::filesystem::is_symlink(path, ec)) {
    const std::filesystem::path target = std::filesystem::canonical(path, ec);
    if (!ec) return target;
  }
  return path;
}

bool write_profile(const ProfileText& p, const std::string& file) {
  std::error_code ec;
  const std::filesystem::path path = file_to_replace(file);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const std::string temp = path.string() + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const char* eol = p.crlf ? "\r\n" : "\n";
    for (const std::string& line : p.lines) out << line << eol;
    out.flush();
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  // The new text keeps the old file's permissions.
  const auto old_status = std::filesystem::status(path, ec);
  if (!ec && std::filesystem::exists(old_status))
    std::filesystem::permissions(temp, old_status.permissions(), ec);
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, std::size_t buffer_size,
                                    const std::string& file) {
  std::string result(trim(def));
  if (auto p = read_profile(file))
    if (auto v = find_value(*p, section, key)) result = unquoted(*v);
  if (buffer_size == 0) return {};
  if (result.size() > buffer_size - 1) result.resize(buffer_size - 1);
  return result;
}

int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t def,
                             const std::string& file) {
  auto p = read_profile(file);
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

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& file) {
  ProfileText p = read_profile(file).value_or(ProfileText{});
  const std::string entry = std::string(trim(key)) + "=" + std::string(value);

  std::optional<std::size_t> section_line;
  std::size_t insert_at = 0;  // after the last entry of the section
  for (std::size_t i = 0; i < p.lines.size(); ++i) {
    if (auto s = section_of(p.lines[i])) {
      if (section_line) break;  // the next section begins
      if (same_name(*s, section)) {
        section_line = i;
        insert_at = i + 1;
      }
      continue;
    }
    if (!section_line) continue;
    if (auto k = key_of(p.lines[i]); k && same_name(k->key, key)) {
      p.lines[i] = entry;
      return write_profile(p, file);
    }
    if (!trim(p.lines[i]).empty()) insert_at = i + 1;
  }
  if (section_line) {
    p.lines.insert(p.lines.begin() + static_cast<std::ptrdiff_t>(insert_at), entry);
  } else {
    p.lines.push_back("[" + std::string(trim(section)) + "]");
    p.lines.push_back(entry);
  }
  return write_profile(p, file);
}

}  // namespace tolv::desktop
