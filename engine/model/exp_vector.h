// The model's exponential over a row of arguments in vector registers.  The
// C library's exponential reduces x to r = x - (m + k/128) ln 2, takes
// 2^(k/128) from a table and exp(r) from a polynomial, in a fixed sequence
// of roundings (on machines with fused multiply-add, in its fused form).
// These routines make the same sequence lane by lane from the same table
// and constants, so each lane gives the bits that the scalar kernel gives;
// exp_kernel.cpp uses one only after checking it against the scalar kernel
// at load.  A lane whose argument lies outside the range the sequence
// covers without special cases (|x| below 2^-54 or from 512 up, infinities,
// NaN) is taken from the scalar kernel itself.
#pragma once

#include "model/exp_kernel.h"

namespace tolv {

// Y[k] = SCALAR(X[k]) for 0 <= k < N, formed 8 lanes at a time (AVX-512).
void exp_vector_avx512(const double* x, double* y, int n, ExpFunction scalar);
// The same 4 lanes at a time (AVX2 with fused multiply-add).
void exp_vector_avx2(const double* x, double* y, int n, ExpFunction scalar);

// Whether this processor runs the instructions of each.
bool processor_runs_avx512();
bool processor_runs_avx2();

}  // namespace tolv
