/*
 * Refuses NaN at the first comparison, and 1e308 because its reciprocal is subnormal.
 */
#include "common/usable_factor.h"

#include <cmath>

namespace tolv::front {

bool is_usable_factor(double v) { return v > 0 && std::isnormal(v) && std::isnormal(1.0 / v); }

}  // namespace tolv::front
