// The analyses the benchmarks time, generated from the model with fixed
// seeds and handed to the engine through its C interface as the program
// does.  The engine tests that guard the fit's results against change build
// the same analyses from here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolv::bench {

struct Scenario {
  int sets;
  int points_per_set;
  bool separate_k2;
};

// Case (a): 9 scans of 300 points, 20 fitted parameters.
inline constexpr Scenario kSmall{9, 300, false};
// Case (b): 50 scans of 2000 points, 102 fitted.
inline constexpr Scenario kLarge{50, 2000, false};
// Case (c): as (b) with Ln K2 per scan, 151 fitted.
inline constexpr Scenario kLargeSeparate{50, 2000, true};

// The standard deviation of the noise added to every concentration.
inline constexpr double kNoise = 0.01;

struct Prepared {
  std::vector<double> start;  // three planes of 400 slots
  std::vector<int32_t> vary;
  int32_t samek[4] = {1, 1, 1, 1};
  int fitted = 0;
};

// Starts the engine with OUT_NAME as its output file and builds the
// scenario's analysis: points, factors, reference positions, and the start
// values with baselines, amplitudes, sigma and Ln K2 (common or per scan)
// marked for fitting.  The start values are handed over by hand_over.
Prepared prepare(const Scenario& sc, const std::string& out_name);

// Sends VALUES (three planes) with the scenario's fit flags (set_params).
void hand_over(Prepared& p, std::vector<double>& values);

}  // namespace tolv::bench
