// The exponential of the model's species.  The C library's exp sets errno
// for results out of range, which costs a check on every call; the model's
// exponents never leave the range (they are cut off at -746 and 88), so the
// passes call the library's kernel without that check when it gives the
// same bits as std::exp, and std::exp itself otherwise.
//
// The passes take their exponentials a row at a time, through a routine in
// vector registers where the processor has one and it gives the scalar
// kernel's bits on a check at load (model/exp_vector.h), else through the
// scalar kernel argument by argument.
#pragma once

namespace tolv {

using ExpFunction = double (*)(double);
// Y[k] = exp(X[k]) for 0 <= k < N, with fallback SCALAR; X and Y apart.
using ExpRowFunction = void (*)(const double* x, double* y, int n, ExpFunction scalar);

// Chosen once when the engine is loaded.
extern const ExpFunction model_exp_function;
extern const ExpRowFunction model_exp_row_function;

inline double model_exp(double x) { return model_exp_function(x); }

// Y[k] = model_exp(X[k]) to the bit, for 0 <= k < N; X and Y apart.
inline void model_exp_row(const double* x, double* y, int n) { model_exp_row_function(x, y, n, model_exp_function); }

// Whether the kernel without the errno check is in use.
bool exp_kernel_in_use();

// The name of the row routine in use: "avx512", "avx2" or "scalar".
const char* exp_row_routine();

// Whether F gives the bits of std::exp on a fixed set of arguments across
// the model's range.
bool agrees_with_std_exp(ExpFunction f);

// Whether ROW gives the bits of SCALAR on the same arguments and on every
// special class (tiny, huge, subnormal results, overflow, NaN, infinities).
bool row_agrees_with_scalar(ExpRowFunction row, ExpFunction scalar);

// The scalar kernel argument by argument.
void exp_row_scalar(const double* x, double* y, int n, ExpFunction scalar);

}  // namespace tolv
