#include "graphs/number_line.h"

#include <charconv>

#include "graphs/graph_file.h"

namespace tolv {

namespace {

bool is_separator(char c) { return c == ' ' || c == '\t'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!is_digit(c)) return false;
  return true;
}

// An exponent of three digits leaves no room for its letter: the engine
// writes 1.2e-130 in E13.5 as "1.20000-130".  Such a number is read as if
// the letter stood before the exponent's sign.
bool read_letterless_exponent(std::string_view item, std::size_t sign, double& value) {
  const std::string_view mantissa = item.substr(0, sign);
  if (mantissa.empty() || !(is_digit(mantissa.back()) || mantissa.back() == '.')) return false;
  if (mantissa.find_first_of("eEdD") != std::string_view::npos) return false;
  if (!all_digits(item.substr(sign + 1))) return false;
  char text[kPointColumns + 2];
  if (item.size() + 1 >= sizeof text) return false;
  mantissa.copy(text, mantissa.size());
  text[mantissa.size()] = 'E';
  item.substr(sign).copy(text + mantissa.size() + 1, item.size() - sign);
  const char* end = text + item.size() + 1;
  const auto [ptr, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && ptr == end;
}

bool read_number(std::string_view item, double& value) {
  // from_chars takes no leading plus sign; a number written with one is
  // still a number.
  if (item.size() > 1 && item.front() == '+' && item[1] != '-' && item[1] != '+')
    item.remove_prefix(1);
  const char* end = item.data() + item.size();
  const auto [ptr, ec] = std::from_chars(item.data(), end, value);
  if (ec == std::errc() && ptr == end) return true;
  if (ptr != end && (*ptr == '+' || *ptr == '-'))
    return read_letterless_exponent(item, static_cast<std::size_t>(ptr - item.data()), value);
  return false;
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
