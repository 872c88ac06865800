#include "model/exp_kernel.h"

#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

#include "model/exp_vector.h"

namespace tolv {

namespace {

double std_exp(double x) { return std::exp(x); }

// The kernel that the C library's exp calls after its errno check; glibc
// keeps it under this versioned name for programs built against older
// releases.
ExpFunction library_kernel() {
  void* libm = dlopen("libm.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!libm) return nullptr;
  void* sym = dlvsym(libm, "__exp_finite", "GLIBC_2.15");
  dlclose(libm);
  ExpFunction f = nullptr;
  static_assert(sizeof f == sizeof sym);
  std::memcpy(&f, &sym, sizeof f);
  return f;
}

ExpFunction choose_exp() {
  const ExpFunction kernel = library_kernel();
  return kernel && agrees_with_std_exp(kernel) ? kernel : &std_exp;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Evenly spread over the model's range, with a prime step so the arguments
// meet the kernel's table at every offset, and the ends.
std::vector<double> spread_arguments() {
  constexpr double kLow = -746.0, kHigh = 88.0;
  constexpr int kSteps = 100003;
  std::vector<double> x;
  x.reserve(kSteps + 12);
  for (int i = 0; i <= kSteps; ++i) x.push_back(kLow + (kHigh - kLow) * i / kSteps);
  for (double v : {kLow, -88.0, -1.0, -1e-300, 0.0, 1e-300, 0.5, 1.0, 2.0, 87.999, kHigh}) x.push_back(v);
  return x;
}

// Every class the row routines treat apart: both edges of the range they
// form themselves, arguments whose results are subnormal, zero or overflow,
// signed zeros, denormal arguments, infinities and NaN.
std::vector<double> special_arguments() {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> x = {0.0, -0.0, 5e-324, -5e-324, 0x1p-54, -0x1p-54, 0x1p-55, -0x1p-55,
                           std::nextafter(0x1p-54, 0.0), std::nextafter(-0x1p-54, 0.0),
                           511.0, 512.0, -512.0, std::nextafter(512.0, 0.0), std::nextafter(-512.0, 0.0),
                           -708.0, -708.5, -709.0, -740.0, -745.0, -745.1, -745.2, -746.0, -800.0, -1e300,
                           709.0, 709.7, 709.79, 710.0, 1000.0, 1e300, inf, -inf,
                           std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
  for (double v = -0.5; v <= 0.5; v += 1.0 / 1024) x.push_back(v);
  return x;
}

bool row_matches(ExpRowFunction row, ExpFunction scalar, const std::vector<double>& x) {
  std::vector<double> y(x.size());
  constexpr int kRow = 64;
  for (std::size_t k = 0; k < x.size(); k += kRow) {
    const int n = static_cast<int>(std::min<std::size_t>(kRow, x.size() - k));
    row(x.data() + k, y.data() + k, n, scalar);
  }
  for (std::size_t k = 0; k < x.size(); ++k)
    if (!same_bits(y[k], scalar(x[k]))) return false;
  return true;
}

ExpRowFunction choose_exp_row(ExpFunction scalar) {
  // The scalar kernel sets errno on overflow and underflow; loading the
  // engine leaves it as it was.
  const int saved = errno;
  ExpRowFunction chosen = &exp_row_scalar;
  if (processor_runs_avx512() && row_agrees_with_scalar(&exp_vector_avx512, scalar))
    chosen = &exp_vector_avx512;
  else if (processor_runs_avx2() && row_agrees_with_scalar(&exp_vector_avx2, scalar))
    chosen = &exp_vector_avx2;
  errno = saved;
  return chosen;
}

}  // namespace

bool agrees_with_std_exp(ExpFunction f) {
  for (double x : spread_arguments())
    if (!same_bits(f(x), std::exp(x))) return false;
  return true;
}

bool row_agrees_with_scalar(ExpRowFunction row, ExpFunction scalar) {
  return row_matches(row, scalar, spread_arguments()) && row_matches(row, scalar, special_arguments());
}

void exp_row_scalar(const double* x, double* y, int n, ExpFunction scalar) {
  for (int k = 0; k < n; ++k) y[k] = scalar(x[k]);
}

// In this order: the row routine is checked against the kernel chosen first.
const ExpFunction model_exp_function = choose_exp();
const ExpRowFunction model_exp_row_function = choose_exp_row(model_exp_function);

bool exp_kernel_in_use() { return model_exp_function != &std_exp; }

const char* exp_row_routine() {
  if (model_exp_row_function == &exp_vector_avx512) return "avx512";
  if (model_exp_row_function == &exp_vector_avx2) return "avx2";
  return "scalar";
}

}  // namespace tolv
