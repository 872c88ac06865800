// Fixed-size tables indexed from 1, as the engine's tables are numbered
// (slots 1..400, data sets 1..99, points 1..102400).  Element i is stored at
// data()[i - 1], so a whole table copies to and from the caller's arrays as is.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace tolv {

template <typename T, std::size_t N>
struct OneBased {
  std::array<T, N> items{};

  T& operator()(int i) { return items[static_cast<std::size_t>(i - 1)]; }
  const T& operator()(int i) const { return items[static_cast<std::size_t>(i - 1)]; }

  T* data() { return items.data(); }
  const T* data() const { return items.data(); }
  static constexpr int size() { return static_cast<int>(N); }

  void fill(const T& v) { items.fill(v); }
  void copy_from(const T* src) { std::copy(src, src + N, items.begin()); }
  void copy_to(T* dst) const { std::copy(items.begin(), items.end(), dst); }
};

}  // namespace tolv
