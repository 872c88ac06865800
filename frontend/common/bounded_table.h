// A fixed table whose index runs over an inclusive range LO..HI, so each
// table keeps the numbering its users count by (points 1..102400, file-name
// slots 0..50, common-K columns 2..11).  The elements lie one after another
// from index LO on, so data() is what the engine is handed as the table's
// first element.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include <QtGlobal>

namespace tolv::front {

template <typename T, int Lo, int Hi>
class BoundedTable {
  static_assert(Hi >= Lo);

 public:
  static constexpr int kFirst = Lo;
  static constexpr int kLast = Hi;
  static constexpr int kCount = Hi - Lo + 1;

  // An index outside the table is a programming fault; it is reported and
  // lands on a spare element instead of on a neighbour's memory.
  T& operator()(int i) {
    if (!contains(i)) return out_of_range(i);
    return items_[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator()(int i) const {
    if (!contains(i)) return const_cast<BoundedTable*>(this)->out_of_range(i);
    return items_[static_cast<std::size_t>(i - Lo)];
  }

  static constexpr bool contains(int i) { return i >= Lo && i <= Hi; }

  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }

  void fill(const T& v) { items_.fill(v); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  T& out_of_range(int i) {
    qCritical("table index %d outside %d..%d", i, Lo, Hi);
    spare_ = T{};
    return spare_;
  }

  std::array<T, static_cast<std::size_t>(kCount)> items_{};
  T spare_{};
};

}  // namespace tolv::front
