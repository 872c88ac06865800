/*
 * Routes a block's products to the AVX2 kernel or to the shared template instantiated here with
 * two SSE2 lanes, as the caller's kernel argument says.
 */
#include "fit/block_products.h"

#include <emmintrin.h>

#include "fit/block_products_kernel.h"

namespace tolv {

// The AVX2 kernel, in block_products_avx2.cpp.
void add_block_products_avx2(int m, const BlockColumns& columns, const double* r, int count, HeldGradient& gradient,
                             HeldInfo& info, double& squares);

namespace {

struct BaselineLanes {
  using V = __m128d;
  static constexpr int W = 2;
  // Unaligned, because a column of doubles is only sure to start on an 8-byte boundary.
  static V load(const double* p) { return _mm_loadu_pd(p); }
  static V splat(const double* p) { return _mm_load1_pd(p); }
  static void store(double* p, V v) { _mm_storeu_pd(p, v); }
  static V zero() { return _mm_setzero_pd(); }
  // Columns (1, 2) and (3, 4) become rows (1, 3) and (2, 4); the first row waits in a temporary
  // because the second still reads v[0].
  static void transpose(V* v) {
    const V first = _mm_unpacklo_pd(v[0], v[1]);
    v[1] = _mm_unpackhi_pd(v[0], v[1]);
    v[0] = first;
  }
};

}  // namespace

ProductsKernel chosen_products_kernel() {
  // The processor is asked once, on the first call; later calls reuse the answer.
  static const ProductsKernel kernel =
      __builtin_cpu_supports("avx2") ? ProductsKernel::Avx2 : ProductsKernel::Baseline;
  return kernel;
}

void add_block_products(ProductsKernel kernel, int m, const BlockColumns& columns, const double* r, int count,
                        HeldGradient& gradient, HeldInfo& info, double& squares) {
  // KERNEL is not checked against the processor here, so Avx2 must come only from a machine that
  // has it.
  if (kernel == ProductsKernel::Avx2)
    add_block_products_avx2(m, columns, r, count, gradient, info, squares);
  else
    add_products_of<BaselineLanes>(m, columns, r, count, gradient, info, squares);
}

}  // namespace tolv
