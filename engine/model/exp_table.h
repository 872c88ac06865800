// The table of the exponential's reduction: exp(x) = 2^(m + k/128) exp(r),
// with 2^(k/128) = H_k (1 + T_k) from two entries per k.  Entry 2k holds the
// bits of T_k, entry 2k + 1 the bits of H_k less k << 45, so that adding
// (128 m + k) << 45 gives the bits of 2^m H_k.  The values are those that
// the C library's own exponential reduces to, so that a routine built on
// them can give its bits (see exp_vector.h).
#pragma once

#include <cstdint>

namespace tolv {

inline constexpr int kExpTableSize = 128;

extern const uint64_t kExpTable[2 * kExpTableSize];

}  // namespace tolv
