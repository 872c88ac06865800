// Blank-padded fixed-width text fields: the 127-character file names that
// cross the C interface and the 9-character parameter names.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tolv {

template <std::size_t N>
struct FixedText {
  std::array<char, N> chars;

  FixedText() { chars.fill(' '); }
  explicit FixedText(std::string_view s) { assign(s); }

  // Takes the first N characters of S and pads the rest with blanks.
  // S may point into this field itself.
  void assign(std::string_view s) {
    std::array<char, N> next;
    next.fill(' ');
    std::copy_n(s.begin(), std::min(s.size(), N), next.begin());
    chars = next;
  }
  // Copies a caller's field of exactly N characters, blanks and all.
  void copy_from(const char* field) { std::copy_n(field, N, chars.begin()); }
  void copy_to(char* field) const { std::copy_n(chars.begin(), N, field); }

  // All N characters, trailing blanks included.
  std::string_view full() const { return {chars.data(), N}; }
  // The text without its trailing blanks.
  std::string_view trimmed() const {
    std::size_t n = N;
    while (n > 0 && chars[n - 1] == ' ') --n;
    return {chars.data(), n};
  }
  bool blank() const { return trimmed().empty(); }
  static constexpr std::size_t size() { return N; }
};

inline constexpr std::size_t kNameLength = 127;
inline constexpr std::size_t kParamNameLength = 9;

using FileName = FixedText<kNameLength>;
using ParamName = FixedText<kParamNameLength>;

// Trailing blanks removed from a caller's 127-character field.
inline std::string_view trimmed_field(const char* field, std::size_t n = kNameLength) {
  while (n > 0 && field[n - 1] == ' ') --n;
  return {field, n};
}

}  // namespace tolv
