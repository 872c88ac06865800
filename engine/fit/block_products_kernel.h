// The kernel of add_block_products for one vector width, included by the
// file of each instruction set with that set's lanes: a struct with the
// vector type V, its width W, load, store and splat from memory, zero, and
// the transpose of W vectors.  Everything here is local to the including
// file, so each copy is compiled for its own instruction set only.
#pragma once

#include "fit/block_products.h"

namespace tolv {
namespace {

// The products of one point: its entries ROW (C chunks of W lanes, zero
// past M), each D_p splatted from its column, and its residual at R.
template <typename L, int M>
[[gnu::always_inline]] inline void add_point(const typename L::V* row, const BlockColumns& columns, int k,
                                             const double* r, typename L::V* g,
                                             typename L::V (*h)[(M + L::W - 1) / L::W]) {
  using V = typename L::V;
  constexpr int W = L::W;
  constexpr int C = (M + W - 1) / W;
  const V rk = L::splat(r);
  for (int c = 0; c < C; ++c) g[c] += rk * row[c];
  for (int p = 0; p < M; ++p) {
    const V dp = L::splat(&columns.value[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)]);
    for (int c = p / W; c < C; ++c) h[p][c] += dp * row[c];
  }
}

// M fitted entries in C chunks of W lanes.  W points at a time, the chunk's
// W columns are loaded and turned into the W points' rows in registers; the
// points past the last whole group (a block's end) are gathered one by one.
// Row p of the information matrix takes the chunks that hold some q >= p.
template <typename L, int M>
[[gnu::always_inline]] inline void add_products(const BlockColumns& columns, const double* r, int count,
                                                HeldGradient& gradient, HeldInfo& info, double& squares) {
  using V = typename L::V;
  constexpr int W = L::W;
  constexpr int C = (M + W - 1) / W;
  constexpr int S = C * W;
  double sq = squares;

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

  int k = 0;
  for (; k + W <= count; k += W) {
    V rows[W][C];
    for (int c = 0; c < C; ++c) {
      V lanes[W];
      for (int l = 0; l < W; ++l) {
        const int t = c * W + l;
        lanes[l] =
            t < M ? L::load(&columns.value[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)]) : L::zero();
      }
      L::transpose(lanes);
      for (int l = 0; l < W; ++l) rows[l][c] = lanes[l];
    }
    for (int l = 0; l < W; ++l) {
      add_point<L, M>(rows[l], columns, k + l, r + k + l, g, h);
      sq += r[k + l] * r[k + l];
    }
  }
  for (; k < count; ++k) {
    alignas(32) double entries[S];
    for (int t = 0; t < S; ++t)
      entries[t] = t < M ? columns.value[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)] : 0.0;
    V row[C];
    for (int c = 0; c < C; ++c) row[c] = L::load(entries + c * W);
    add_point<L, M>(row, columns, k, r + k, g, h);
    sq += r[k] * r[k];
  }
  squares = sq;

  for (int c = 0; c < C; ++c) L::store(held + c * W, g[c]);
  for (int q = 0; q < M; ++q) gradient[static_cast<std::size_t>(q)] = held[q];
  for (int p = 0; p < M; ++p) {
    for (int c = p / W; c < C; ++c) L::store(held + c * W, h[p][c]);
    for (int q = p; q < M; ++q) info[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)] = held[q];
  }
}

template <typename L>
void add_products_of(int m, const BlockColumns& columns, const double* r, int count, HeldGradient& gradient,
                     HeldInfo& info, double& squares) {
  switch (m) {
    case 1: return add_products<L, 1>(columns, r, count, gradient, info, squares);
    case 2: return add_products<L, 2>(columns, r, count, gradient, info, squares);
    case 3: return add_products<L, 3>(columns, r, count, gradient, info, squares);
    case 4: return add_products<L, 4>(columns, r, count, gradient, info, squares);
    case 5: return add_products<L, 5>(columns, r, count, gradient, info, squares);
    case 6: return add_products<L, 6>(columns, r, count, gradient, info, squares);
    case 7: return add_products<L, 7>(columns, r, count, gradient, info, squares);
    case 8: return add_products<L, 8>(columns, r, count, gradient, info, squares);
    default: return;
  }
}

}  // namespace
}  // namespace tolv
