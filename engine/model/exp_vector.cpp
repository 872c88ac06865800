#include "model/exp_vector.h"

#include <immintrin.h>

#include <cstdint>

#include "model/exp_table.h"
#include "model/instruction_set_regions.h"

namespace tolv {

namespace {

// The constants of the reduction and of the polynomial for exp(r) - 1 - r
// on |r| <= ln2/256 (its coefficients from the second power on).
constexpr double kInvLn2N = 0x1.71547652b82fep0 * kExpTableSize;
constexpr double kShift = 0x1.8p52;
constexpr double kNegLn2HighN = -0x1.62e42fefa0000p-8;
constexpr double kNegLn2LowN = -0x1.cf79abc9e3b3ap-47;
constexpr double kC2 = 0x1.ffffffffffdbdp-2;
constexpr double kC3 = 0x1.555555555543cp-3;
constexpr double kC4 = 0x1.55555cf172b91p-5;
constexpr double kC5 = 0x1.1111167a4d017p-7;
// |x| in [2^-54, 512): the bits of |x| from the first to below the second.
constexpr int64_t kPlainLow = 0x3c90000000000000;
constexpr int64_t kPlainEnd = 0x4080000000000000;
constexpr int64_t kAbsMask = 0x7fffffffffffffff;

const double* table_doubles() { return reinterpret_cast<const double*>(kExpTable); }

}  // namespace

TOLV_BEGIN_AVX2_FMA
namespace avx2 {
namespace {

struct Lanes {
  using D = __m256d;
  using I = __m256i;
  static constexpr int kLanes = 4;
  static D load(const double* p) { return _mm256_loadu_pd(p); }
  static void store(double* p, D v) { _mm256_storeu_pd(p, v); }
  static D set(double v) { return _mm256_set1_pd(v); }
  static I set_int(int64_t v) { return _mm256_set1_epi64x(v); }
  static I bits(D v) { return _mm256_castpd_si256(v); }
  static D from_bits(I v) { return _mm256_castsi256_pd(v); }
  static D fma(D a, D b, D c) { return _mm256_fmadd_pd(a, b, c); }
  static D add(D a, D b) { return _mm256_add_pd(a, b); }
  static D sub(D a, D b) { return _mm256_sub_pd(a, b); }
  static D mul(D a, D b) { return _mm256_mul_pd(a, b); }
  static I add_int(I a, I b) { return _mm256_add_epi64(a, b); }
  static I low_bits(I v, int64_t mask) { return _mm256_and_si256(v, set_int(mask)); }
  static I shift_left(I v, int n) { return _mm256_slli_epi64(v, n); }
  // The entries of each lane's K: its (tail, high) pair loaded whole, the
  // pairs of lanes 0 and 2 in one register and of 1 and 3 in the other, so
  // that one unpack gathers the tails and one the highs.  Faster here than
  // the gather instructions.
  static void table_entries(I k, D& tail, I& high) {
    alignas(32) int64_t at[kLanes];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), k);
    const D even = _mm256_set_m128d(pair(at[2]), pair(at[0]));
    const D odd = _mm256_set_m128d(pair(at[3]), pair(at[1]));
    tail = _mm256_unpacklo_pd(even, odd);
    high = _mm256_castpd_si256(_mm256_unpackhi_pd(even, odd));
  }
  static __m128d pair(int64_t k) { return _mm_loadu_pd(table_doubles() + 2 * k); }
  static unsigned outside_plain_range(I b) {
    const I a = _mm256_and_si256(b, set_int(kAbsMask));
    const I below = _mm256_cmpgt_epi64(set_int(kPlainLow), a);
    const I beyond = _mm256_cmpgt_epi64(a, set_int(kPlainEnd - 1));
    return static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_or_si256(below, beyond))));
  }
};

#include "model/exp_vector_steps.inc"

}  // namespace
}  // namespace avx2

void exp_vector_avx2(const double* x, double* y, int n, ExpFunction scalar) { avx2::exp_row(x, y, n, scalar); }
TOLV_END_REGION

TOLV_BEGIN_AVX512
// GCC 12's own AVX-512 headers start some registers from an undefined value
// on purpose, and warn of it where they are inlined.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
namespace avx512 {
namespace {

struct Lanes {
  using D = __m512d;
  using I = __m512i;
  static constexpr int kLanes = 8;
  static D load(const double* p) { return _mm512_loadu_pd(p); }
  static void store(double* p, D v) { _mm512_storeu_pd(p, v); }
  static D set(double v) { return _mm512_set1_pd(v); }
  static I set_int(int64_t v) { return _mm512_set1_epi64(v); }
  static I bits(D v) { return _mm512_castpd_si512(v); }
  static D from_bits(I v) { return _mm512_castsi512_pd(v); }
  static D fma(D a, D b, D c) { return _mm512_fmadd_pd(a, b, c); }
  static D add(D a, D b) { return _mm512_add_pd(a, b); }
  static D sub(D a, D b) { return _mm512_sub_pd(a, b); }
  static D mul(D a, D b) { return _mm512_mul_pd(a, b); }
  static I add_int(I a, I b) { return _mm512_add_epi64(a, b); }
  static I low_bits(I v, int64_t mask) { return _mm512_and_si512(v, set_int(mask)); }
  static I shift_left(I v, unsigned n) { return _mm512_slli_epi64(v, n); }
  // As for AVX2: the pairs of the even lanes in one register, of the odd
  // lanes in the other, one unpack for the tails and one for the highs.
  static void table_entries(I k, D& tail, I& high) {
    alignas(64) int64_t at[kLanes];
    _mm512_store_si512(at, k);
    D even = _mm512_castpd128_pd512(pair(at[0]));
    even = _mm512_insertf64x2(even, pair(at[2]), 1);
    even = _mm512_insertf64x2(even, pair(at[4]), 2);
    even = _mm512_insertf64x2(even, pair(at[6]), 3);
    D odd = _mm512_castpd128_pd512(pair(at[1]));
    odd = _mm512_insertf64x2(odd, pair(at[3]), 1);
    odd = _mm512_insertf64x2(odd, pair(at[5]), 2);
    odd = _mm512_insertf64x2(odd, pair(at[7]), 3);
    tail = _mm512_unpacklo_pd(even, odd);
    high = _mm512_castpd_si512(_mm512_unpackhi_pd(even, odd));
  }
  static __m128d pair(int64_t k) { return _mm_loadu_pd(table_doubles() + 2 * k); }
  static unsigned outside_plain_range(I b) {
    const I a = _mm512_and_si512(b, set_int(kAbsMask));
    const __mmask8 inside =
        _mm512_cmpge_epi64_mask(a, set_int(kPlainLow)) & _mm512_cmplt_epi64_mask(a, set_int(kPlainEnd));
    return static_cast<unsigned>(static_cast<uint8_t>(~inside));
  }
};

#include "model/exp_vector_steps.inc"

}  // namespace
}  // namespace avx512

void exp_vector_avx512(const double* x, double* y, int n, ExpFunction scalar) { avx512::exp_row(x, y, n, scalar); }
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
TOLV_END_REGION

// Asked while the engine is loaded, possibly before the run-time's own
// reading of the processor's features, hence the explicit reading first.
bool processor_runs_avx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
}

bool processor_runs_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

}  // namespace tolv
