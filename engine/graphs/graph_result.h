// What the exported graph entries answer in their RESULT argument.
#pragma once

#include <cstdint>

namespace tolv {

inline constexpr int32_t kGraphWritten = 0;
inline constexpr int32_t kGraphFailed = 1;

}  // namespace tolv
