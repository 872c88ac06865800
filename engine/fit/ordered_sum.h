// The sum of many values that are never negative (squares), added in their
// order one rounded addition at a time, to the bit, but without waiting for
// each addition.
//
// While the running sum s lies in one binade [2^e, 2^(e+1)), every sum the
// chain can round to lies on the grid of u = 2^(e-52), so adding x gives
// s + round(x / u) * u as long as the result stays in the binade.  Within a
// binade the chain is therefore an integer sum of the round(x / u), which may
// be formed in any order and in vector registers.  Where that does not hold
// (the binade would be left, a running sum of zero or too small for its grid,
// an x that lies halfway between two grid points, so that the chain's rounding
// to even depends on s), that stretch is added one value at a time.
#pragma once

namespace tolv {

// START + X[0] + X[1] + ... + X[N-1], each addition rounded before the next,
// as the plain loop gives it.  Any value is accepted; the fast way is taken
// for stretches whose values are not negative.
double ordered_sum(double start, const double* x, int n);

// The values' sum as the plain loop adds it.
double chained_sum(double start, const double* x, int n);

// Whole grid steps of N values for the binade of exponent E: the sum of
// round(X[i] / 2^(E-52)), found once (by a thread that formed the values) and
// added to any running sum in that binade later.
struct GridSteps {
  int exponent = 0;
  double steps = -1.0;  // below zero: the values cannot be added as steps
  bool usable() const { return steps >= 0.0; }
};

// The values' steps on the grid of binade E; unusable where a value is
// negative, halfway between two grid points, not a number, or too large.
GridSteps grid_steps(const double* x, int n, int e);

// The binade's exponent that SUM lies in, where its grid serves; else a value
// that no GridSteps matches.
int grid_exponent(double sum);

// Adds STEPS to SUM when SUM lies in their binade and the total stays in it:
// true, SUM updated, equal to the chain over the values the steps were
// formed from.  Else false, SUM unchanged.
bool add_grid_steps(double& sum, const GridSteps& steps);

}  // namespace tolv
