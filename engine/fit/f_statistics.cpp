// F quantiles from a normal deviate: the closed approximation for five or
// more degrees of freedom on both sides, otherwise Paulson's normal
// approximation solved for F by doubling and bisection.
#include "fit/f_statistics.h"

#include <cmath>

#include "output/output_file.h"

namespace tolv {

namespace {

constexpr double kMatch = 0.0001;
// zF cannot reach some deviates (one denominator degree of freedom at a high
// probability); the doubling stops here and gives this bound.
constexpr double kDoublingBound = 1099511627776.0;  // 2^40

// Normal deviate with upper-tail probability 1 - P.
double normal_deviate(double p) {
  const double t = std::sqrt(std::log(1.0 / ((1.0 - p) * (1.0 - p))));
  return t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                 (1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
}

double closed_form(int n, int m, double z) {
  const double a = 1.0 / (n - 1);
  const double b = 1.0 / (m - 1);
  const double h = 2.0 / (a + b);
  const double lambda = (z * z - 3.0) / 6.0;
  const double w = z * std::sqrt(h + lambda) / h - (a - b) * (lambda + 0.8333333333 - 0.66666667 / h);
  return std::exp(2.0 * w);
}

struct Paulson {
  double A, B;
  double z_of(double f) const {
    const double cube_root = std::exp(std::log(f) / 3.0);
    return ((1.0 - B) * cube_root - (1.0 - A)) / std::sqrt(A + B * cube_root * cube_root);
  }
};

double paulson_solve(int n, int m, double z) {
  const double two_ninths = 0.2222222222222222;
  const Paulson zf{two_ninths / n, two_ninths / m};
  double lo = 1.0;
  double f = 2.0;
  if (std::fabs(zf.z_of(f) - z) < kMatch) return f;
  while (zf.z_of(f) < z) {
    if (f >= kDoublingBound) return f;
    lo = f;
    f *= 2.0;
    if (std::fabs(zf.z_of(f) - z) < kMatch) return f;
  }
  double hi = f;
  while (true) {
    const double mid = (lo + hi) / 2.0;
    const double z_mid = zf.z_of(mid);
    // Far out the two ends can be neighbouring numbers that no midpoint
    // separates; the bracket is then as narrow as it gets.
    if (std::fabs(lo - hi) < kMatch || mid == lo || mid == hi) return mid;
    if (z_mid < z)
      lo = mid;
    else
      hi = mid;
  }
}

double refuse(Analysis& a, std::initializer_list<FormatItem> line) {
  OutputFile out(a);
  out.free_line(line);
  a.fit.fit_interrupted = -1;
  return 0.0;
}

}  // namespace

double FSTAT(Analysis& a, int n, int m, double p) {
  if (!(p > 0.5)) return refuse(a, {" FSTAT-E P must be > 0.5"});
  const double z = normal_deviate(p);
  if (n <= 0) return refuse(a, {" FSTAT-F  n must be greater than zero", n});
  if (m <= 0) return refuse(a, {" FSTAT-F m must be greater than zero", m});
  if (n >= 5 && m >= 5) return closed_form(n, m, z);
  return paulson_solve(n, m, z);
}

}  // namespace tolv
