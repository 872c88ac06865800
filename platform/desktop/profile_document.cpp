#include "profile_document.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "regular_file.h"

namespace tolv::desktop {

namespace {

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The form in which two names compare equal when they match.
std::string folded(std::string_view name) {
  std::string f(trim(name));
  for (char& c : f) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return f;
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

std::string unquoted(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// A line break in a name or a value would add lines, and so keys, of its
// own; a "=" in a key or a "]" in a section would read back as another name.
bool fits_one_line(std::string_view section, std::string_view key, std::string_view value) {
  auto breaks = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
  if (breaks(section) || breaks(key) || breaks(value)) return false;
  return key.find('=') == std::string_view::npos && section.find(']') == std::string_view::npos;
}

// Larger than any settings file or fit-file.
constexpr std::size_t kMaxProfileBytes = 8u << 20;

// A name holding a NUL would be cut short by the system and name another file.
bool usable_name(const std::string& file) {
  return !file.empty() && file.find('\0') == std::string::npos;
}

}  // namespace

ProfileDocument::ProfileDocument() : blocks_(1) {}

ProfileDocument::ProfileDocument(std::string_view text) : ProfileDocument() {
  if (text.find("\r\n") != std::string_view::npos) usual_end_ = "\r\n";
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    Line line;
    if (end == std::string_view::npos) {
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
    add_line(std::move(line));
    start = end + 1;
  }
}

void ProfileDocument::add_line(Line line) {
  if (const std::optional<std::string_view> name = section_of(line.text)) {
    sections_[folded(*name)].push_back(blocks_.size());
    blocks_.emplace_back();
    blocks_.back().lines.push_back(std::move(line));
    return;
  }
  Block& block = blocks_.back();
  const std::size_t at = block.lines.size();
  if (const std::optional<KeyLine> k = key_of(line.text)) block.keys.emplace(folded(k->key), at);
  if (!trim(line.text).empty()) block.last_filled = at;
  block.lines.push_back(std::move(line));
}

// A line that gets a line after it needs an end: the usual one, or a LF
// after the CR it ended in (a lone CR ends no line for the reader).
void ProfileDocument::end_line(Line& line) {
  if (line.end.empty())
    line.end = usual_end_;
  else if (line.end == "\r")
    line.end = "\r\n";
}

void ProfileDocument::end_last_line() {
  Block& last = blocks_.back();
  if (!last.lines.empty()) end_line(last.lines.back());
}

// Only blank lines follow the block's last filled line, so the lines of its
// keys keep their places when a line goes in there.
void ProfileDocument::add_to_block(Block& block, std::size_t at, std::string line_text) {
  end_line(block.lines[at - 1]);
  block.lines.insert(block.lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(line_text), usual_end_});
  block.last_filled = at;
  const std::string_view added = block.lines[at].text;
  if (const std::optional<KeyLine> k = key_of(added)) block.keys.emplace(folded(k->key), at);
  // A key named like a section makes its line a section of its own: the
  // blocks are formed anew from the text, as a later reading would.
  if (section_of(added)) *this = ProfileDocument(text());
}

bool ProfileDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  if (!fits_one_line(section, key, value)) return false;
  std::string entry = std::string(trim(key)) + "=" + std::string(value);
  // The line before the new one may end in a lone CR, which becomes CR LF:
  // from then on CR LF is in the text and is its usual end, as for a text
  // read anew (not yet for the lines added now).
  bool lone_cr_ended = false;
  const auto named = sections_.find(folded(section));
  if (named != sections_.end()) {
    Block& block = blocks_[named->second.front()];
    if (const auto k = block.keys.find(folded(key)); k != block.keys.end()) {
      block.lines[k->second].text = std::move(entry);
      return true;
    }
    lone_cr_ended = block.lines[block.last_filled].end == "\r";
    add_to_block(block, block.last_filled + 1, std::move(entry));
  } else {
    lone_cr_ended = !blocks_.back().lines.empty() && blocks_.back().lines.back().end == "\r";
    end_last_line();
    add_line(Line{"[" + std::string(trim(section)) + "]", usual_end_});
    add_line(Line{std::move(entry), usual_end_});
  }
  if (lone_cr_ended) usual_end_ = "\r\n";
  return true;
}

std::string ProfileDocument::text() const {
  std::size_t size = 0;
  for (const Block& b : blocks_)
    for (const Line& line : b.lines) size += line.text.size() + line.end.size();
  std::string out;
  out.reserve(size);
  for (const Block& b : blocks_)
    for (const Line& line : b.lines) {
      out += line.text;
      out += line.end;
    }
  return out;
}

const ProfileDocument::Line* ProfileDocument::key_line(std::string_view section,
                                                       std::string_view key) const {
  const auto named = sections_.find(folded(section));
  if (named == sections_.end()) return nullptr;
  const std::string k = folded(key);
  for (std::size_t b : named->second) {
    const Block& block = blocks_[b];
    if (const auto found = block.keys.find(k); found != block.keys.end()) return &block.lines[found->second];
  }
  return nullptr;
}

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const {
  const Line* line = key_line(section, key);
  if (!line) return std::nullopt;
  return std::string(key_of(line->text)->value);
}

std::string ProfileDocument::text(std::string_view section, std::string_view key, std::string_view def,
                                  std::size_t buffer_size) const {
  std::string result(trim(def));
  if (const std::optional<std::string> v = value(section, key)) result = unquoted(*v);
  if (buffer_size == 0) return {};
  if (result.size() > buffer_size - 1) result.resize(buffer_size - 1);
  return result;
}

int32_t ProfileDocument::integer(std::string_view section, std::string_view key, int32_t def) const {
  const std::optional<std::string> v = value(section, key);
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

LoadedProfile load_profile(const std::string& file) {
  LoadedProfile loaded;
  if (!usable_name(file)) {
    loaded.state = ProfileState::Unreadable;
    return loaded;
  }
  files::FileContent content = files::read_regular_file(file.c_str(), kMaxProfileBytes);
  switch (content.status) {
    case files::OpenStatus::Opened:
      loaded.state = ProfileState::Readable;
      loaded.document = ProfileDocument(content.bytes);
      break;
    case files::OpenStatus::Missing: loaded.state = ProfileState::Missing; break;
    default: loaded.state = ProfileState::Unreadable; break;
  }
  return loaded;
}

}  // namespace tolv::desktop
