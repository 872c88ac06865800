/*
 * Holds the tables that turn a graph type number into columns, thresholds and titles, so the graph
 * builders need no case of their own for each type. The lookups return pointers into constant
 * tables, valid for the whole run, or null for an unknown type. Moment axis titles are chosen by
 * column instead, since the y column depends on whether molecular weights are drawn.
 */
#include "graphs/graph_types.h"

#include <array>

namespace tolv {

namespace {

// Each row gives the x column, the y column for sigmas, the y column for molecular weights and the
// two subtitles. Columns count from 1. Type 5 plots column 2 against 4, or against 9 with
// molecular weights. Sigma columns must stay within 7, because only 7 numbers are read then.
constexpr std::array<MomentGraphType, kMomentGraphTypes> kMomentTypes{{
    {1, 3, 8, "Number-Ave Sigmas vs. POSITION", "Number-Ave MW vs. POSITION"},
    {1, 4, 9, "Weight-Ave Sigmas vs. POSITION", "Weight-Ave MW vs. POSITION"},
    {1, 5, 10, "Z-Average Sigmas vs. POSITION", "Z-Average MW vs. POSITION"},
    {2, 3, 8, "Number-Ave Sigmas vs. CONC", "Number-Ave MW vs. CONC"},
    {2, 4, 9, "Weight-Ave Sigmas vs. CONC", "Weight-Ave MW vs. CONC"},
    {2, 5, 10, "Z-Average Sigmas vs. CONC", "Z-Average MW vs. CONC"},
    {7, 3, 8, "Number-Ave Sigmas vs. dC/dXI", "Number-Ave MW vs. dC/dXI"},
    {7, 4, 9, "Weight-Ave Sigmas vs. dC/dXI", "Weight-Ave MW vs. dC/dXI"},
    {7, 5, 10, "Z-Average Sigmas vs. dC/dXI", "Z-Average MW vs. dC/dXI"},
    {1, 7, 7, "GRADIENT of conc vs POSITION", "GRADIENT of conc vs POSITION"},
    {2, 7, 7, "GRADIENT of conc vs TOTAL conc", "GRADIENT of conc vs TOTAL conc"},
}};

// The linear kinds start where a species becomes measurable; the logarithmic
// ones later, where its logarithm is no longer dominated by noise.
constexpr double kLinearStart = 1e-5;
// Both thresholds are compared with the concentration read, even for weight fractions: 1e-4 out of
// a total of 1e-4 is a fraction of 1 but does not start a logarithmic curve.
constexpr double kLogStart = 2e-4;

constexpr std::string_view kXiTitle = "      XI = R^2/2 (cm^2)";
constexpr std::string_view kTotalTitle = " Total Concentration   ";

// The flags are against total, weight fraction and logarithmic, and they count in binary from type
// 1: type 6 is 5 = 101, the logarithm of concentration against the total. Subtitles go into a
// 50-character field, which the longest one here fills exactly.
constexpr std::array<SpeciesGraphType, kSpeciesGraphTypes> kSpeciesTypes{{
    {false, false, false, kLinearStart, kXiTitle, " SPECIES Conc",
     "Species concentration vs. POSITION"},
    {false, false, true, kLogStart, kXiTitle, " LOG[SPECIES Conc]",
     "LOG(species concentration) vs. POSITION"},
    {false, true, false, kLinearStart, kXiTitle, " SPECIES Wt Fr",
     "Species Weight fraction vs. POSITION"},
    {false, true, true, kLogStart, kXiTitle, " LOG[SPECIES Wt Fr]",
     "LOG(species weight fraction) vs. POSITION"},
    {true, false, false, kLinearStart, kTotalTitle, " SPECIES Conc",
     "Species concentration vs. TOTAL concentration"},
    {true, false, true, kLogStart, kTotalTitle, " LOG[SPECIES Conc]",
     "LOG(species concentration) vs. TOTAL concentration"},
    {true, true, false, kLinearStart, kTotalTitle, " SPECIES Wt Fr",
     "Species weight fraction vs. TOTAL concn"},
    {true, true, true, kLogStart, kTotalTitle, " LOG[SPECIES Wt Fr]",
     "LOG(species weight fraction) vs. TOTAL concn"},
}};

}  // namespace

// graph_moments dereferences the result at once, so its type has to be checked beforehand.
const MomentGraphType* moment_graph_type(int type) {
  if (type < 1 || type > kMomentGraphTypes) return nullptr;
  return &kMomentTypes[static_cast<std::size_t>(type - 1)];
}

std::string_view moment_x_title(int column) {
  switch (column) {
    case 1:
      return "XI = R^2/2 (cm^2)";
    case 2:
      return "Concentration";
    case 7:
      return "Concentration gradient";
    default:
      return {};
  }
}

// Serves both y columns of a row; column 7 has the same title with or without molecular weights.
std::string_view moment_y_title(int column) {
  switch (column) {
    case 3:
      return "Sigma-N";
    case 4:
      return "Sigma-W";
    case 5:
      return "Sigma-Z";
    case 7:
      return "c-grad";
    case 8:
      return "MW(N)";
    case 9:
      return "MW(W)";
    case 10:
      return "MW(Z)";
    default:
      return {};
  }
}

// con_graph uses the null result as its test for a type to refuse.
const SpeciesGraphType* species_graph_type(int type) {
  if (type < 1 || type > kSpeciesGraphTypes) return nullptr;
  return &kSpeciesTypes[static_cast<std::size_t>(type - 1)];
}

}  // namespace tolv
