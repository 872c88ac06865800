/*
 * Turns arbitrary text into a valid test name in one pass, where other characters only mark a
 * break that becomes an underscore once another word follows.
 */
#include "engine/support/case_names.h"

#include <cctype>

namespace tolv::test {

namespace {

constexpr std::size_t kLongestName = 48;

bool is_name_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// AT may be the end of the text, as after a closing minus; the answer is then false.
bool starts_number(std::string_view text, std::size_t at) {
  return at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) != 0 || text[at] == '.');
}

}  // namespace

std::string case_name(std::string_view text) {
  std::string name;
  bool separate = false;
  auto put_word = [&](std::string_view word) {
    if (separate && !name.empty()) name += '_';
    separate = false;
    name += word;
  };
  for (std::size_t i = 0; i < text.size() && name.size() < kLongestName; ++i) {
    const char c = text[i];
    if (is_name_character(c)) {
      put_word(std::string_view(&c, 1));
    } else if (c == '-' && starts_number(text, i + 1)) {
      put_word("minus");
    } else if (c == '\0') {
      separate = true;
      put_word("NUL");
      separate = true;
    } else {
      separate = true;
    }
  }
  // A whole word can overshoot: 47 characters plus "_minus" make 53. The cut to 48 leaves the
  // underscore last, and the next loop removes it.
  if (name.size() > kLongestName) name.resize(kLongestName);
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

std::string case_name(std::string_view text, std::size_t index) {
  return case_name(text) + "_" + std::to_string(index);
}

}  // namespace tolv::test
