// The exponential of the model's species.  The C library's exp sets errno
// for results out of range, which costs a check on every call; the model's
// exponents never leave the range (they are cut off at -746 and 88), so the
// passes call the library's kernel without that check when it gives the
// same bits as std::exp, and std::exp itself otherwise.
#pragma once

namespace tolv {

using ExpFunction = double (*)(double);

// Chosen once when the engine is loaded.
extern const ExpFunction model_exp_function;

inline double model_exp(double x) { return model_exp_function(x); }

// Whether the kernel without the errno check is in use.
bool exp_kernel_in_use();

// Whether F gives the bits of std::exp on a fixed set of arguments across
// the model's range.
bool agrees_with_std_exp(ExpFunction f);

}  // namespace tolv
