// The INI layer over any file content: a key written reads back as written,
// every other key reads as before, and every other line of the file stays as
// it was.  Input: section, key and value texts (each ended by NUL), then the
// file's content.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "private_profile.h"

namespace {

using namespace tolv::desktop;

constexpr std::size_t kBuffer = 4096;

std::string_view trimmed(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string read_back(const std::string& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
  }
  return text;
}

// The lines of TEXT without their ends.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The section and key names that the old file holds, as the reader sees them.
struct Name {
  std::string section;
  std::string key;
};
std::vector<Name> names_in(const std::vector<std::string>& lines) {
  std::vector<Name> names;
  std::string section;
  bool in_section = false;
  for (const std::string& raw : lines) {
    const std::string_view t = trimmed(raw);
    if (!t.empty() && t.front() == '[') {
      const size_t close = t.find(']');
      section = std::string(t.substr(1, (close == std::string_view::npos ? t.size() : close) - 1));
      in_section = true;
      continue;
    }
    if (!in_section || t.empty() || t.front() == ';') continue;
    const size_t eq = raw.find('=');
    if (eq == std::string::npos) continue;
    names.push_back({section, std::string(trimmed(std::string_view(raw).substr(0, eq)))});
    if (names.size() >= 3) break;
  }
  return names;
}

bool same_name(std::string_view a, std::string_view b) {
  a = trimmed(a);
  b = trimmed(b);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// A name the writer takes and the reader finds again as it was written.
bool usable(std::string_view s, const char* forbidden) {
  if (s.empty() || trimmed(s) != s) return false;
  return s.find_first_of(forbidden) == std::string_view::npos && s.find('\0') == std::string_view::npos;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolv::fuzz::Input in(data, size);
  const std::string section = in.text(24);
  const std::string key = in.text(24);
  const std::string value = in.text(48);
  const std::string_view content = in.rest();
  const std::string path = tolv::fuzz::scratch_folder() + "/t.ini";
  tolv::fuzz::write_file(path, content);

  const std::vector<std::string> old_lines = lines_of(std::string(content));
  std::vector<Name> others;
  std::vector<std::string> before;
  for (const Name& n : names_in(old_lines)) {
    if (same_name(n.section, section) && same_name(n.key, key)) continue;
    others.push_back(n);
    before.push_back(GetPrivateProfileString(n.section, n.key, "\x01", kBuffer, path));
  }

  const bool written = WritePrivateProfileString(section, key, value, path);
  const bool fits = usable(section, "]\r\n") && usable(key, "=\r\n;[") &&
                    value.find_first_of("\r\n") == std::string::npos;
  if (!written) {
    if (fits) fail("a usable key was not written");
    if (read_back(path) != content) fail("a refused write changed the file");
    return 0;
  }

  // The key reads back as written (values are read without blanks around
  // them and without enclosing quotes).
  const bool plain = trimmed(value) == value && !(value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                                                   value.back() == value.front());
  if (fits && plain && GetPrivateProfileString(section, key, "\x01", kBuffer, path) != value)
    fail("the key written does not read back");
  for (size_t i = 0; i < others.size(); ++i)
    if (GetPrivateProfileString(others[i].section, others[i].key, "\x01", kBuffer, path) != before[i])
      fail("another key changed");

  // The new file is the old one with one line replaced (sizes equal) or with
  // the key, and perhaps its section, inserted at one place.
  const std::vector<std::string> new_lines = lines_of(read_back(path));
  size_t first = 0;
  while (first < old_lines.size() && first < new_lines.size() && old_lines[first] == new_lines[first]) ++first;
  auto same_tail = [&](size_t from_old, size_t from_new) {
    if (old_lines.size() - from_old != new_lines.size() - from_new) return false;
    return std::equal(old_lines.begin() + static_cast<long>(from_old), old_lines.end(),
                      new_lines.begin() + static_cast<long>(from_new));
  };
  const size_t added = new_lines.size() - std::min(new_lines.size(), old_lines.size());
  const bool kept = new_lines.size() >= old_lines.size() && added <= 2 &&
                    (added == 0 ? (first == old_lines.size() || same_tail(first + 1, first + 1))
                                : same_tail(first, first + added));
  if (!kept) {
    auto dump = [](const char* tag, const std::vector<std::string>& lines) {
      for (const std::string& l : lines) {
        std::fprintf(stderr, "%s: ", tag);
        for (unsigned char c : l) std::fprintf(stderr, c >= 32 && c < 127 ? "%c" : "\\x%02x", c);
        std::fprintf(stderr, "\n");
      }
    };
    dump("old", old_lines);
    dump("new", new_lines);
    fail("the other lines of the file were not kept");
  }
  return 0;
}
