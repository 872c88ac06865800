// Names for the cases of parameterised tests.  Without a name of its own a
// case is named after the bytes of its parameter, pointers included, which
// change from build to build; ctest names the tests after these names, so
// `ctest -R` could not pick a case.  GoogleTest takes only letters, digits
// and underscores, unique within a suite.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolv::test {

// TEXT in those characters: its runs of letters and digits joined by
// underscores, a minus sign before a number as "minus", a NUL byte as
// "NUL"; at most 48 characters; "empty" when nothing is left.
std::string case_name(std::string_view text);

// The same with "_INDEX" after it, for tables whose texts can repeat.
std::string case_name(std::string_view text, std::size_t index);

}  // namespace tolv::test
