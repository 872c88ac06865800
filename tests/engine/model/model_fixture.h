// A small analysis set up directly in the engine's state, for the model's
// own routines: points of two working data sets, factors other than 1, all
// four association constants present and a non-zero B, so that every term
// of the model and of its derivatives is exercised.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/support/engine_test_support.h"
#include "state/analysis.h"

namespace tolv::test {

class ModelTest : public ::testing::Test {
 protected:
  ScratchDir dir;
  Analysis& a = the_analysis();

  void SetUp() override {
    start_engine(dir);
    // Set 1: points 1..3, set 2: points 4..5.
    const double xi[] = {6.90, 6.95, 7.00, 6.92, 7.02};
    const double y[] = {0.40, 0.55, 0.75, 0.30, 0.52};
    const int set[] = {1, 1, 1, 2, 2};
    for (int i = 1; i <= 5; ++i) {
      a.points.point_data(i) = DataPoint{y[i - 1], 1.0, 0.0, xi[i - 1]};
      a.points.point_set(i) = set[i - 1];
    }
    a.points.npts = 5;
    a.points.fit_npts = 5;
    a.points.fit_first_point = 1;
    a.points.fit_last_point = 5;
    a.files.nds = 2;
    a.sets.X0(1) = 6.90;
    a.sets.X0(2) = 6.92;
    a.sets.ref_positions_done = true;
    a.sets.speed_factors(1) = 1.0;
    a.sets.speed_factors(2) = 1.3;
    a.sets.conc_factors(1) = 1.0;
    a.sets.conc_factors(2) = 2.5;
    a.sets.ln_conc_factors(1) = 0.0;
    a.sets.ln_conc_factors(2) = std::log(2.5);

    ParamVector& p = a.params.param_values;
    p(1) = 0.01;          // DeltaY 1
    p(2) = -0.02;         // DeltaY 2
    p(51) = -1.2;         // Ln A 1
    p(52) = -1.6;         // Ln A 2
    p(101) = 0.7;         // Ln K2, common
    p(151) = 0.9;         // Ln K3 of set 1
    p(152) = 1.1;         // Ln K3 of set 2
    p(201) = -0.4;        // Ln K4, common
    p(251) = -2.0;        // Ln K5, common
    p(301) = 2.2;         // sigma1
    p(302) = 2.0;
    p(303) = 3.0;
    p(304) = 4.0;
    p(305) = 6.0;
    p(306) = 0.05;        // B
    a.params.same_k(2) = false;  // Ln K3 separate per data set
  }
};

}  // namespace tolv::test
