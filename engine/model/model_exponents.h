// The exponents and species concentrations of the model at one point; shared
// by the evaluation at a data point, the trial evaluation of GX and the fit's
// passes over all points.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "model/exp_kernel.h"
#include "state/analysis.h"
#include "state/slot_matrix.h"

namespace tolv {

// Monomer exponents at or below this leave every species absent.
inline constexpr double kAbsentExponent = -88.0;
// An exponent above this overflows the model.
inline constexpr double kOverflowExponent = 88.0;
// Below this exp() is exactly 0 in double precision, so the call is skipped.
inline constexpr double kUnderflowExponent = -746.0;

// Slot of the association constant of species I (2..5) for data set J.
inline int ln_k_slot(const Analysis& a, int i, int j) {
  return 50 * i + (a.params.same_k(i - 1) ? 1 : j);
}

// What the model of one data set takes from the parameters and the set's
// factors, with every product that does not depend on the point formed
// once.  Each is formed as the evaluation at a point would form it, so the
// point's value comes out the same to the bit.
struct SetModel {
  double d = 0.0;         // DeltaY
  double sigma_sf = 0.0;  // sigma1 * SF
  double x0 = 0.0;
  double ln_a = 0.0;
  double two_b_cf = 0.0;  // 2 * B * CF
  double n[4] = {};       // N_i of species 2..5
  double ln_k[4] = {};    // Ln K_i
  double cf_term[4] = {}; // (N_i - 1) * ln CF
  // The species 2..5 (as 0..3) that can be present at all; see set_model.
  int present[4] = {};
  int present_count = 0;
};

// Whether species K of M comes out exactly 0 at every monomer exponent the
// model lets through (-88 < gamma1 <= 88), as it does with its Ln K at the
// default of about -1e4: then it can neither add to FX nor overflow.  The
// margin of 1 is far beyond the rounding of these sums.
inline bool species_always_absent(const SetModel& m, int k) {
  const double highest = std::fabs(m.n[k]) * 88.0 + m.ln_k[k] + m.cf_term[k];
  return highest < kUnderflowExponent - 1.0;
}

inline SetModel set_model(const Analysis& a, const ParamVector& P, int j) {
  SetModel m;
  m.d = P(j);
  m.sigma_sf = P(kSlotSigma) * a.sets.speed_factors(j);
  m.x0 = a.sets.X0(j);
  m.ln_a = P(50 + j);
  m.two_b_cf = 2.0 * P(kSlotB) * a.sets.conc_factors(j);
  const double ln_cf = a.sets.ln_conc_factors(j);
  for (int i = 2; i <= 5; ++i) {
    const double n = P(300 + i);
    m.n[i - 2] = n;
    m.ln_k[i - 2] = P(ln_k_slot(a, i, j));
    m.cf_term[i - 2] = (n - 1.0) * ln_cf;
  }
  for (int k = 0; k < 4; ++k)
    if (!species_always_absent(m, k)) m.present[m.present_count++] = k;
  return m;
}

// The models of every working data set at one parameter vector, for a pass
// over many points.
struct SetModels {
  std::array<SetModel, kMaxDataSets> by_set;
  const SetModel& operator()(int j) const { return by_set[static_cast<std::size_t>(j - 1)]; }
};

inline void build_set_models(const Analysis& a, const ParamVector& P, SetModels& models) {
  for (int j = 1; j <= kMaxDataSets; ++j) models.by_set[static_cast<std::size_t>(j - 1)] = set_model(a, P, j);
}

inline double species_of(double gamma) { return gamma < kUnderflowExponent ? 0.0 : model_exp(gamma); }

// A recorder that keeps nothing, for passes that need only FX; they skip
// the species that are always absent.  Leaving out their exact zeros
// changes no bit of FX: the sum already holds the monomer's positive
// concentration, so it is never -0.
struct NoModelRecord {
  static constexpr bool kSkipsAbsentSpecies = true;
  void gamma(int, double) {}
  void conc(int, double) {}
  void all_absent() {}
};

// FX at position X with concentration Y; REC sees every exponent and species
// concentration as it is formed.  OVERFLOW is set (and D returned) when an
// exponent exceeds the limit.
// The monomer's exponent at position X with concentration Y.
inline double monomer_exponent(const SetModel& m, double x, double y) {
  return m.sigma_sf * (x - m.x0) + m.ln_a - m.two_b_cf * (y - m.d);
}

// The exponent of species K + 2 (K = 0..3) for the monomer exponent GAMMA1.
inline double species_exponent(const SetModel& m, int k, double gamma1) {
  return m.n[k] * gamma1 + m.ln_k[k] + m.cf_term[k];
}

template <typename Record>
inline double model_fx(const SetModel& m, double x, double y, Record& rec, bool& overflow) {
  const double gamma1 = monomer_exponent(m, x, y);
  rec.gamma(1, gamma1);
  if (gamma1 <= kAbsentExponent) {
    rec.all_absent();
    return m.d;
  }
  if (gamma1 > kOverflowExponent) {
    overflow = true;
    return m.d;
  }
  const double c1 = species_of(gamma1);
  rec.conc(1, c1);
  double sum = m.d + c1;
  constexpr bool skip = requires { Record::kSkipsAbsentSpecies; };
  const int count = skip ? m.present_count : 4;
  for (int p = 0; p < count; ++p) {
    const int k = skip ? m.present[p] : p;
    const double g = species_exponent(m, k, gamma1);
    rec.gamma(k + 2, g);
    if (g > kOverflowExponent) {
      overflow = true;
      return m.d;
    }
    const double c = species_of(g);
    rec.conc(k + 2, c);
    sum += c;
  }
  return sum;
}

// FX at position X with concentration Y for data set J (1..50): fills gamma
// and species_conc; on overflow sets err and model_error and returns D_J.
double model_sum(Analysis& a, const ParamVector& P, int32_t& err, int j, double x, double y);
// The same with the set's model formed beforehand.
double model_sum(Analysis& a, const SetModel& m, int32_t& err, double x, double y);

}  // namespace tolv
