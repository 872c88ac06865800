/*
 * Moves the held sums between local arrays and the full gradient and matrix.
 */
#include "fit/running_sums.h"

#include <algorithm>

namespace tolv {

void RunningSums::put_back() {
  for (int p = 0; p < m_; ++p) {
    gradient_out_(pos_[p]) = gradient_[p];
    for (int q = 0; q < m_; ++q)
      if (pos_[q] >= pos_[p]) info_out_(pos_[p], pos_[q]) = info_[p][q];
  }
  // Makes a repeated call write nothing and the next nonempty add reload.
  m_ = 0;
}

void RunningSums::take(const int* pos, int m) {
  // Must come first: old and new positions may overlap, and pos_ is overwritten below.
  put_back();
  m_ = m;
  std::copy(pos, pos + m, pos_.begin());
  for (int p = 0; p < m; ++p) {
    gradient_[p] = gradient_out_(pos[p]);
    for (int q = 0; q < m; ++q)
      if (pos[q] >= pos[p]) info_[p][q] = info_out_(pos[p], pos[q]);
  }
}

}  // namespace tolv
