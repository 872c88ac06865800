// Which numbers a data set's speed or concentration factor may be, wherever
// a factor comes from (the factor dialog, a fit-file): the engine scales by
// a factor, takes its logarithm and divides by it.
#pragma once

namespace tolv::front {

// A positive number that, like its reciprocal, is an ordinary double: zero,
// a negative factor, or one so small or so large that dividing by it gives
// an infinity or loses its digits (1e-320) would make every result of that
// data set meaningless.
bool is_usable_factor(double v);

}  // namespace tolv::front
