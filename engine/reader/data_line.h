// One line of a data file: which lines give a point, and the numbers on it.
//
// Only the first 133 characters of a line count; they are held in a
// blank-padded window, so nothing past it (or past the line) is ever read.
// The rules are applied in a fixed order, and the first that applies decides
// why a line is skipped; instrument header lines fall under them too (a short
// segment tag is too short, an "R ..." run line starts with a word).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tolv {

inline constexpr std::size_t kDataLineWidth = 133;
// Lines shorter than this, trailing blanks removed, carry no point.
inline constexpr std::size_t kShortestDataLine = 9;

// The counting part of a line, padded with blanks to its full width.
struct LineWindow {
  std::array<char, kDataLineWidth> chars;

  LineWindow() { chars.fill(' '); }
  // Takes the first 133 characters of TEXT.
  void assign(std::string_view text);
  std::string_view full() const { return {chars.data(), chars.size()}; }
  std::size_t trimmed_length() const;
  // Shifts the text left over its leading blanks, padding the end with blanks.
  void remove_leading_blanks();
};

// Why a line gives no point, or that it gives one.  Listed in the order the
// rules are tried.
enum class LineVerdict {
  TooShort,        // fewer than 9 characters once trailing blanks are gone
  Comment,         // starts with "!" after its leading blanks
  NotANumber,      // one of the first three values is not a number
  TooFewNumbers,   // fewer than two numbers
  NegativeWeight,  // the third value is negative
  NonPositiveX,    // the first value is zero or negative
  Point,
};

struct DataLine {
  LineVerdict verdict = LineVerdict::TooShort;
  double x = 0.0;       // first value, as written (radius or XI)
  double y = 0.0;       // concentration
  double weight = 1.0;  // third value, 1.0 when the line has only two
};

// Applies the skip rules to WINDOW.  From the comment rule on, WINDOW is
// left-adjusted, so a caller echoing a skipped line shows it as it stood when
// it was skipped.
DataLine examine_line(LineWindow& window);

// A number in integer, fixed-point or exponent notation ("12", "-0.5",
// "3.3160E09", "-1.19000E-001"; the exponent letter may be E or D in either
// case, with any number of digits).  Nothing else is a number: no words,
// no "inf" or "nan", and no value beyond the range of a double.
std::optional<double> parse_number(std::string_view token);

// Values are separated by blanks, commas or tabs, in any mix.
bool is_value_separator(char c);

}  // namespace tolv
