// The kinds of moment and species graph: which columns of the moments or
// concentration file they plot and how their axes are titled.
#pragma once

#include <string_view>

namespace tolv {

inline constexpr int kMomentGraphTypes = 11;
inline constexpr int kSpeciesGraphTypes = 8;
inline constexpr int kGraphSpecies = 5;

// Columns of a moments file point line, from 1: XI, C, sigma N/W/Z, C again,
// gradient, MW N/W/Z.
struct MomentGraphType {
  int x_column;
  int y_column_sigma;  // molecular weights off
  int y_column_mw;     // molecular weights on
  std::string_view subtitle_sigma;
  std::string_view subtitle_mw;
};

// TYPE 1..11, or nullptr for any other.
const MomentGraphType* moment_graph_type(int type);
// Axis titles of the moments file's columns: as X (1, 2, 7) and as Y (3-5,
// 7-10); the gradient is titled differently on the two axes.
std::string_view moment_x_title(int column);
std::string_view moment_y_title(int column);

// Concentration file point lines: XI, C, the weight 1.0, c1..c5.
struct SpeciesGraphType {
  bool against_total;      // X is C rather than XI
  bool weight_fraction;    // Y is c_sp / C rather than c_sp
  bool logarithmic;        // Y is log10 of that
  double start_threshold;  // a curve starts where c_sp first reaches this
  std::string_view x_title;
  std::string_view y_title;
  std::string_view subtitle;
};

// TYPE 1..8, or nullptr for any other.
const SpeciesGraphType* species_graph_type(int type);

}  // namespace tolv
