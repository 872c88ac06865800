// A point line of a moments or concentration file read as numbers.
#pragma once

#include <string_view>

namespace tolv {

// Reads up to MOST numbers from the start of LINE, separated by blanks (or
// tabs), into VALUES; returns how many it read.  Reading stops at the first
// item that is not a number, so the dashes that open the next block give 0.
int read_numbers(std::string_view line, int most, double* values);

}  // namespace tolv
