// GX: the total concentration c at a position that reproduces itself through
// the model, c = FX(c).  With B = 0 FX does not depend on c and one or two
// substitutions settle it; otherwise the root of FX(c) - c is bracketed and
// found by Brent's method.
#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "output/fit_log.h"

namespace tolv {

namespace {

constexpr double kSettled = 1e-4;
constexpr int kBracketAttempts = 11;
constexpr int kWidenings = 50;
constexpr double kWidenFactor = 1.6;
constexpr int kBrentIterations = 100;
// The shift between bracketing attempts, kept at its single-precision value.
constexpr double kRetryShift = static_cast<double>(0.1f);

// The trial function at concentration C: FX(C) - C at the scratch point.
double trial_at(Analysis& a, const ParamVector& P, double c, int32_t& err) {
  a.model.gx_conc = c;
  return eval_model_trial(a, P, err);
}

// Marks the solve as failed; VALUE is what the caller gets back (and must
// not use).
double failed(Analysis& a, int32_t& err, double value) {
  err = 1;
  a.model.model_error = 1;
  return value;
}

}  // namespace

void bracket_root(Analysis& a, const ParamVector& P, double& x1, double& x2, bool& success) {
  if (x1 == x2) {
    lb_print(a, " You have to guess an initial range");
    lb_record(a, R"((" X1 and X2 are equal and their common value is:", 1P, E10.3))", {x1});
    success = false;
    return;
  }
  int32_t ignored = 0;  // a failed trial only fails to bracket
  double f1 = trial_at(a, P, x1, ignored);
  double f2 = trial_at(a, P, x2, ignored);
  success = true;
  for (int k = 0; k < kWidenings; ++k) {
    if (f1 * f2 < 0.0) return;
    if (std::fabs(f1) < std::fabs(f2)) {
      x1 += kWidenFactor * (x1 - x2);
      f1 = trial_at(a, P, x1, ignored);
    } else {
      x2 += kWidenFactor * (x2 - x1);
      f2 = trial_at(a, P, x2, ignored);
    }
  }
  success = false;
}

double ZBRENTA(Analysis& a, const ParamVector& P, double x1, double x2, double tol, int32_t& err) {
  // The trials report into the caller's ERR; a failed trial ends the search.
  double aa = x1, b = x2;
  double fa = trial_at(a, P, aa, err);
  if (err) return failed(a, err, b);
  double fb = trial_at(a, P, b, err);
  if (err) return failed(a, err, b);
  if (fa * fb > 0.0) {
    lb_print(a, " Root must be bracketed for ZBRENTA. ");
    err = 1;
    return b;
  }
  double c = b, fc = fb, d = 0.0, ee = 0.0;
  for (int iter = 0; iter < kBrentIterations; ++iter) {
    if (fb * fc > 0.0) {
      c = aa;
      fc = fa;
      d = b - aa;
      ee = d;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      aa = b;
      b = c;
      c = aa;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol1 = 6e-8 * std::fabs(b) + 0.5 * tol;
    const double xm = 0.5 * (c - b);
    if (std::fabs(xm) <= tol1 || fb == 0.0) return b;
    if (std::fabs(ee) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      const double s = fb / fa;
      double p, q;
      if (aa == c) {
        p = 2.0 * xm * s;
        q = 1.0 - s;
      } else {
        q = fa / fc;
        const double r = fb / fc;
        p = s * (2.0 * xm * q * (q - r) - (b - aa) * (r - 1.0));
        q = (q - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0) q = -q;
      p = std::fabs(p);
      if (2.0 * p < std::min(3.0 * xm * q - std::fabs(tol1 * q), std::fabs(ee * q))) {
        ee = d;
        d = p / q;
      } else {
        d = xm;
        ee = d;
      }
    } else {
      d = xm;
      ee = d;
    }
    aa = b;
    fa = fb;
    b += std::fabs(d) > tol1 ? d : (xm >= 0.0 ? tol1 : -tol1);
    fb = trial_at(a, P, b, err);
    if (err) return failed(a, err, b);
  }
  lb_print(a, " ZBRENTA: exceeding maximum iterations.");
  return b;
}

double GX(Analysis& a, const ParamVector& P, double x, double c, int32_t& err, int j) {
  a.model.gx_set = j;
  if (!a.sets.ref_positions_done || j <= 0 || j > kMaxDataSets) return failed(a, err, 0.0);
  a.points.point_data(kScratchPoint).Xi = x;

  // The trials report into the caller's ERR, which the callers clear before
  // each solve.
  const double c0 = c;
  const double f0 = trial_at(a, P, c0, err);
  if (err) return failed(a, err, 0.0);
  const double c1 = c0 + f0;
  if (std::fabs(f0) < kSettled) return c1;

  const double f1 = trial_at(a, P, c1, err);
  if (err) return failed(a, err, 0.0);
  const double c2 = c1 + f1;
  if (std::fabs(f1) < kSettled) return c2;

  double x1 = c1, x2 = c2;
  bool bracketed = false;
  for (int attempt = 1; attempt <= kBracketAttempts; ++attempt) {
    bracket_root(a, P, x1, x2, bracketed);
    if (bracketed) break;
    if (attempt < kBracketAttempts) {
      x1 = std::max(x1, x2) + kRetryShift;
      x2 -= kRetryShift;
    }
  }
  if (!bracketed) return failed(a, err, 0.0);

  const double tol = 1e-4 * (std::fabs(x1) + std::fabs(x2)) / 2.0;
  const double root = ZBRENTA(a, P, x2, x1, tol, err);
  return err ? failed(a, err, root) : root;
}

}  // namespace tolv
