// Analyses whose model is known in closed form: every working set's monomer
// is absent (its Ln A lies far below the model's cut-off), so a set's model is
// its baseline alone and a baseline change moves the variance by exactly
// n_j * delta^2 / (N - nvar).  The confidence boundary of a fitted baseline
// is then delta_j = sqrt((S - 1) * SS / n_j), SS being the sum of squares.
#pragma once

#include <cstdint>
#include <vector>

#include "state/analysis.h"

namespace tolv::test {

struct FlatSet {
  double level;    // mean concentration, and the fitted baseline
  int points;      // an even number: Y alternates level + spread, level - spread
  double spread = 0.01;
};

// Hands the sets over with setup_data and sets the reference positions.
void hand_over_flat_sets(const std::vector<FlatSet>& sets);
// Marks the baseline slots of SETS fitted and sets up what a finished fit
// leaves for the limit search: ITEMP, nvar, the variance at the current
// values, the inverse information matrix diag(1/n_j) and the correlation
// matrix, the identity.
void prepare_baseline_fit(const std::vector<int>& sets);
// The same for any fitted SLOTS, with the given diagonal of the inverse
// information matrix.
void prepare_fit(const std::vector<int>& slots, const std::vector<double>& inverse_diagonal);
// delta_j for the fitted baselines, from the data.
double boundary_offset(int set, double s);

// Answers the Escape-key queries: pressed from poll PRESS_AT on (never with 0).
struct EscapeAfter {
  explicit EscapeAfter(int press_at);
  ~EscapeAfter();
  int press_at;
  int polls = 0;
};

}  // namespace tolv::test
