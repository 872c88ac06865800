#include "model/exp_kernel.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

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

}  // namespace

bool agrees_with_std_exp(ExpFunction f) {
  // Evenly spread over the model's range, with a prime step so the
  // arguments meet the kernel's table at every offset, and the ends.
  constexpr double kLow = -746.0, kHigh = 88.0;
  constexpr int kSteps = 100003;
  auto same = [f](double x) {
    const double a = f(x), b = std::exp(x);
    return std::memcmp(&a, &b, sizeof a) == 0;
  };
  for (int i = 0; i <= kSteps; ++i)
    if (!same(kLow + (kHigh - kLow) * i / kSteps)) return false;
  for (double x : {kLow, -88.0, -1.0, -1e-300, 0.0, 1e-300, 0.5, 1.0, 2.0, 87.999, kHigh})
    if (!same(x)) return false;
  return true;
}

const ExpFunction model_exp_function = choose_exp();

bool exp_kernel_in_use() { return model_exp_function != &std_exp; }

}  // namespace tolv
