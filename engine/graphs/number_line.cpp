#include "graphs/number_line.h"

#include <charconv>

namespace tolv {

namespace {

bool is_separator(char c) { return c == ' ' || c == '\t'; }

bool read_number(std::string_view item, double& value) {
  // from_chars takes no leading plus sign; a number written with one is
  // still a number.
  if (item.size() > 1 && item.front() == '+' && item[1] != '-' && item[1] != '+')
    item.remove_prefix(1);
  const char* end = item.data() + item.size();
  const auto [ptr, ec] = std::from_chars(item.data(), end, value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

int read_numbers(std::string_view line, int most, double* values) {
  int count = 0;
  std::size_t pos = 0;
  while (count < most) {
    while (pos < line.size() && is_separator(line[pos])) ++pos;
    if (pos == line.size()) break;
    std::size_t end = pos;
    while (end < line.size() && !is_separator(line[end])) ++end;
    if (!read_number(line.substr(pos, end - pos), values[count])) break;
    ++count;
    pos = end;
  }
  return count;
}

}  // namespace tolv
