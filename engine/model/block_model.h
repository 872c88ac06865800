// The model of a block of one data set's points, step by step over the
// block: first every point's monomer exponent, then each species for every
// point, then every point's FX.  Each point's values are formed by the same
// operations in the same order as model_fx forms them; only the order
// between points changes, so that the exponentials of different points
// follow one another and the processor can overlap them.
//
// The trial passes and both block paths of the fit's pass (fit/fit_block.h)
// take their blocks from here.
#pragma once

#include <algorithm>
#include <cstdint>

#include "model/model_exponents.h"
#include "state/analysis.h"

namespace tolv {

inline constexpr int kModelBlock = 64;

struct BlockModel {
  // The monomer exponent of each point.
  double gamma1[kModelBlock];
  // conc[0][k] the monomer's concentration at point k, conc[s + 1][k]
  // species s + 2's, for the species that can be present; 0 at points that
  // are not live.
  double conc[5][kModelBlock];
  // Live: above the absent cut with no exponent over the limit.  Failed:
  // some exponent over the limit (model_fx's overflow).
  bool live[kModelBlock];
  bool failed[kModelBlock];
  bool any_failed = false;
  // Every point live: the steps need not look at each point's flags.
  bool all_live = false;
};

// How many points from FIRST (at most kModelBlock, none beyond LAST) belong
// to FIRST's data set: the block that starts at FIRST.
inline int block_length(const Analysis& a, int first, int last) {
  const int32_t* set = &a.points.point_set(first);
  const int32_t j = set[0];
  const int end = std::min(kModelBlock, last - first + 1);
  int count = 1;
  while (count < end && set[count] == j) ++count;
  return count;
}

// The exponents and species of the COUNT points (1..kModelBlock) from FIRST, all of the
// set modelled by M.
void evaluate_block(const Analysis& a, const SetModel& m, int first, int count, BlockModel& s);

// FX of each point: D where a point is absent or failed, else D plus its
// species in model_fx's order (a species that is exactly 0 adds an exact 0).
void block_fx(const SetModel& m, const BlockModel& s, int count, double* fx);

// Sets the concentrations of the species M leaves out (see set_model) to 0
// for every point, as model_fx leaves them in the model's working values.
void zero_absent_species(const SetModel& m, int count, BlockModel& s);

}  // namespace tolv
