#include "reader/data_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tolv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Walks over a run of digits from POS; returns how many there were.
std::size_t skip_digits(std::string_view s, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < s.size() && is_digit(s[pos])) ++pos;
  return pos - start;
}

// [sign] (digits [. [digits]] | . digits) [(E|e|D|d) [sign] digits]
bool has_number_shape(std::string_view s) {
  std::size_t pos = 0;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
  std::size_t mantissa_digits = skip_digits(s, pos);
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    mantissa_digits += skip_digits(s, pos);
  }
  if (mantissa_digits == 0) return false;
  if (pos < s.size() && (s[pos] == 'E' || s[pos] == 'e' || s[pos] == 'D' || s[pos] == 'd')) {
    ++pos;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
    if (skip_digits(s, pos) == 0) return false;
  }
  return pos == s.size();
}

// The next value of TEXT from POS on, or an empty view at its end.
std::string_view next_value(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && is_value_separator(text[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < text.size() && !is_value_separator(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

}  // namespace

void LineWindow::assign(std::string_view text) {
  chars.fill(' ');
  std::copy_n(text.begin(), std::min(text.size(), chars.size()), chars.begin());
}

std::size_t LineWindow::trimmed_length() const {
  std::size_t n = chars.size();
  while (n > 0 && chars[n - 1] == ' ') --n;
  return n;
}

void LineWindow::remove_leading_blanks() {
  const auto first = std::find_if(chars.begin(), chars.end(), [](char c) { return c != ' '; });
  const auto moved_end = std::copy(first, chars.end(), chars.begin());
  std::fill(moved_end, chars.end(), ' ');
}

bool is_value_separator(char c) { return c == ' ' || c == ',' || c == '\t'; }

std::optional<double> parse_number(std::string_view token) {
  if (token.empty() || token.size() > kDataLineWidth || !has_number_shape(token)) return std::nullopt;
  // from_chars knows neither a leading plus nor the D exponent letter, so it
  // reads a bounded copy with both put right.
  std::array<char, kDataLineWidth> digits;
  std::size_t n = 0;
  for (std::size_t i = (token[0] == '+') ? 1 : 0; i < token.size(); ++i)
    digits[n++] = (token[i] == 'D' || token[i] == 'd') ? 'E' : token[i];
  double value = 0.0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + n, value);
  if (ec != std::errc() || end != digits.data() + n || !std::isfinite(value)) return std::nullopt;
  return value;
}

DataLine examine_line(LineWindow& window) {
  DataLine line;
  if (window.trimmed_length() < kShortestDataLine) {
    line.verdict = LineVerdict::TooShort;
    return line;
  }
  window.remove_leading_blanks();
  if (window.chars[0] == '!') {
    line.verdict = LineVerdict::Comment;
    return line;
  }

  // X, Y and W: the first three values; anything after them is ignored.
  std::array<double, 3> values{};
  int count = 0;
  std::size_t pos = 0;
  const std::string_view text = window.full();
  while (count < 3) {
    const std::string_view token = next_value(text, pos);
    if (token.empty()) break;
    const std::optional<double> v = parse_number(token);
    if (!v) {
      line.verdict = LineVerdict::NotANumber;
      return line;
    }
    values[static_cast<std::size_t>(count++)] = *v;
  }
  if (count < 2) {
    line.verdict = LineVerdict::TooFewNumbers;
    return line;
  }
  line.x = values[0];
  line.y = values[1];
  line.weight = (count == 3) ? values[2] : 1.0;
  if (line.weight < 0.0)
    line.verdict = LineVerdict::NegativeWeight;
  else if (line.x <= 0.0)
    line.verdict = LineVerdict::NonPositiveX;
  else
    line.verdict = LineVerdict::Point;
  return line;
}

}  // namespace tolv
