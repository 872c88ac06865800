// Builds a small analysis through the exports the program uses: the data
// sets' names, the working points, reference positions, factors and
// parameters.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "output/timestamp.h"
#include "tolvcalc.h"

namespace tolv::test {

struct SetPoints {
  std::string file;                               // the data file's name
  std::vector<std::pair<double, double>> points;  // (XI, concentration)
};

// Hands the sets over as working sets 1..n, then sets the reference
// positions (the XI of each set's first point).
inline void hand_over(const std::vector<SetPoints>& sets) {
  PointTables t;
  std::vector<int32_t> orig;
  for (std::size_t j = 0; j < sets.size(); ++j) {
    int32_t k = static_cast<int32_t>(j + 1);
    NameField name = name_field(sets[j].file);
    setnew_fname(&k, name.data());
    orig.push_back(k);
    for (const auto& [xi, y] : sets[j].points) {
      t.points[static_cast<std::size_t>(t.npts)] = DataPoint{y, 1.0, 0.0, xi};
      t.sets[static_cast<std::size_t>(t.npts)] = k;
      ++t.npts;
    }
  }
  int32_t nds = static_cast<int32_t>(sets.size());
  setup_data(t.points.data(), t.sets.data(), &t.npts, &nds, orig.data());
}

inline void put_speed_factors(const std::vector<double>& speed) {
  std::vector<double> sf(TOLV_SET_TABLE, 1.0), cf(TOLV_SET_TABLE, 1.0);
  for (std::size_t j = 0; j < speed.size(); ++j) sf[j] = speed[j];
  put_scfactors(sf.data(), cf.data());
}

// Engine slot S (from 1) of the parameter values.
class Params {
 public:
  Params() { get_params(pv_.data(), vary_.data(), samek_.data()); }
  Params& set(int slot, double v) {
    pv_[static_cast<std::size_t>(slot - 1)] = v;
    return *this;
  }
  void send() { set_params(pv_.data(), vary_.data(), samek_.data()); }

 private:
  std::vector<double> pv_ = std::vector<double>(3 * TOLV_SLOTS);
  std::vector<int32_t> vary_ = std::vector<int32_t>(TOLV_SLOTS);
  std::vector<int32_t> samek_ = std::vector<int32_t>(4);
};

// XI at which a monomer of amplitude exp(LN_A) at X0 reaches concentration C
// when sigma times the speed factor is SIGMA and B = 0.
inline double xi_for_monomer(double c, double x0, double ln_a, double sigma) {
  return x0 + (std::log(c) - ln_a) / sigma;
}

// A clock fixed at 09:05:07.459 on 4 March 2001, so stamps are known.
inline LocalTime fixed_time() { return LocalTime{2001, 3, 4, 9, 5, 7, 459}; }

class FixedClock {
 public:
  FixedClock() { set_local_clock(&fixed_time); }
  ~FixedClock() { set_local_clock(nullptr); }
};

}  // namespace tolv::test
