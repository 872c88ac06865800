// add_block_products with four lanes, for processors with AVX2; the code of
// this file is compiled for them, and only called when the processor has
// them (see chosen_products_kernel).
#include <immintrin.h>

#include "fit/block_products.h"
#include "model/instruction_set_regions.h"

TOLV_BEGIN_AVX2

// Inside the region: the kernel's template is compiled for AVX2 here.
#include "fit/block_products_kernel.h"

namespace tolv {

void add_block_products_avx2(int m, const BlockColumns& columns, const double* r, int count, HeldGradient& gradient,
                             HeldInfo& info, double& squares);

namespace {

struct Avx2Lanes {
  using V = __m256d;
  static constexpr int W = 4;
  static V load(const double* p) { return _mm256_loadu_pd(p); }
  static V splat(const double* p) { return _mm256_broadcast_sd(p); }
  static void store(double* p, V v) { _mm256_storeu_pd(p, v); }
  static V zero() { return _mm256_setzero_pd(); }
  static void transpose(V* v) {
    const V low01 = _mm256_unpacklo_pd(v[0], v[1]);
    const V high01 = _mm256_unpackhi_pd(v[0], v[1]);
    const V low23 = _mm256_unpacklo_pd(v[2], v[3]);
    const V high23 = _mm256_unpackhi_pd(v[2], v[3]);
    v[0] = _mm256_permute2f128_pd(low01, low23, 0x20);
    v[1] = _mm256_permute2f128_pd(high01, high23, 0x20);
    v[2] = _mm256_permute2f128_pd(low01, low23, 0x31);
    v[3] = _mm256_permute2f128_pd(high01, high23, 0x31);
  }
};

}  // namespace

void add_block_products_avx2(int m, const BlockColumns& columns, const double* r, int count, HeldGradient& gradient,
                             HeldInfo& info, double& squares) {
  add_products_of<Avx2Lanes>(m, columns, r, count, gradient, info, squares);
}

}  // namespace tolv

TOLV_END_REGION
