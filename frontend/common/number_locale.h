// The decimal point of every number the program and its engine write or
// read.
#pragma once

namespace tolv::front {

// Sets the C library's numeric conventions back to "C".  The application
// object takes the user's locale from the environment, and under a locale
// with a decimal comma the engine's records, the output file and the
// table's number texts would be written with commas that no reader of those
// files (the engine included) takes back.
void use_point_as_decimal_separator();

}  // namespace tolv::front
