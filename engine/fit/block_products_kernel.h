// The kernel of add_block_products for one vector width, included by the
// file of each instruction set with that set's lanes (a struct with the
// vector type V, its width W, and load and splat from memory).  Everything
// here is local to the including file, so each copy is compiled for its own
// instruction set only.
#pragma once

#include "fit/block_products.h"

namespace tolv {
namespace {

// M fitted entries: each point's entries are copied to a point-major
// scratch of C chunks of W lanes (zero past M), so that one load gives W
// entries of a point.  Row p of the information matrix takes the chunks
// that hold some q >= p.
template <typename L, int M>
[[gnu::always_inline]] inline void add_products(const BlockColumns& columns, const double* r, int count,
                                                HeldGradient& gradient, HeldInfo& info) {
  using V = typename L::V;
  constexpr int W = L::W;
  constexpr int C = (M + W - 1) / W;
  constexpr int S = C * W;
  alignas(32) double rows[kFitBlock][S];
  for (int k = 0; k < count; ++k) {
    for (int t = 0; t < M; ++t) rows[k][t] = columns.value[t][static_cast<std::size_t>(k)];
    for (int t = M; t < S; ++t) rows[k][t] = 0.0;
  }

  alignas(32) double held[S];
  V g[C];
  V h[M][C];
  for (int q = 0; q < S; ++q) held[q] = q < M ? gradient[static_cast<std::size_t>(q)] : 0.0;
  for (int c = 0; c < C; ++c) g[c] = L::load(held + c * W);
  for (int p = 0; p < M; ++p) {
    for (int q = 0; q < S; ++q)
      held[q] = q >= p && q < M ? info[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)] : 0.0;
    for (int c = 0; c < C; ++c) h[p][c] = L::load(held + c * W);
  }

  for (int k = 0; k < count; ++k) {
    const double* d = rows[k];
    const V rk = L::splat(r + k);
    for (int c = 0; c < C; ++c) g[c] += rk * L::load(d + c * W);
    for (int p = 0; p < M; ++p) {
      const V dp = L::splat(d + p);
      for (int c = p / W; c < C; ++c) h[p][c] += dp * L::load(d + c * W);
    }
  }

  for (int c = 0; c < C; ++c) L::store(held + c * W, g[c]);
  for (int q = 0; q < M; ++q) gradient[static_cast<std::size_t>(q)] = held[q];
  for (int p = 0; p < M; ++p) {
    for (int c = p / W; c < C; ++c) L::store(held + c * W, h[p][c]);
    for (int q = p; q < M; ++q) info[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)] = held[q];
  }
}

template <typename L>
void add_products_of(int m, const BlockColumns& columns, const double* r, int count, HeldGradient& gradient,
                     HeldInfo& info) {
  switch (m) {
    case 1: return add_products<L, 1>(columns, r, count, gradient, info);
    case 2: return add_products<L, 2>(columns, r, count, gradient, info);
    case 3: return add_products<L, 3>(columns, r, count, gradient, info);
    case 4: return add_products<L, 4>(columns, r, count, gradient, info);
    case 5: return add_products<L, 5>(columns, r, count, gradient, info);
    case 6: return add_products<L, 6>(columns, r, count, gradient, info);
    case 7: return add_products<L, 7>(columns, r, count, gradient, info);
    case 8: return add_products<L, 8>(columns, r, count, gradient, info);
    default: return;
  }
}

}  // namespace
}  // namespace tolv
