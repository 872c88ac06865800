// Small moments and concentration files for the graph tests, in the form the
// engine writes them: a few header lines, then per data set the dashes, the
// caption, the dashes and the point lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/moments/analysis_builder.h"
#include "engine/support/engine_test_support.h"
#include "state/analysis.h"
#include "tolvcalc.h"

namespace tolv::test {

inline const std::string kDashes = " " + std::string(78, '-');

// One data set's block; CAPTION as the moments file words it.
inline std::string block(int set, const std::vector<std::string>& lines,
                         const std::string& caption = " from input file: ") {
  char number[8];
  std::snprintf(number, sizeof number, "%3d ", set);
  std::string s = kDashes + "\n  Data set " + number + caption + "set" + std::to_string(set) +
                  ".dat\n" + kDashes + "\n";
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

inline std::string file_header() {
  return "\n 09:05:07.45 On 03/04/2001   \n  The output file is  : out.log\n  \n";
}

// A point line of ten numbers whose column c (from 1) holds BASE + c.
inline std::string numbered_line(double base, int columns = 10) {
  std::string s;
  for (int c = 1; c <= columns; ++c) s += " " + std::to_string(base + c);
  return s;
}

// The engine started in DIR with the output file "out.log" named relatively,
// so titles that show its name are short and known.
inline std::filesystem::path start_graph_engine(const ScratchDir& dir) {
  init_iount();
  NameField f = name_field("out.log");
  init_namwr(f.data());
  return dir.file("out.log");
}

inline void plot_list(const std::vector<int32_t>& items) {
  std::vector<int32_t> list(TOLV_PLOT_LIST, 0);
  list[0] = static_cast<int32_t>(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) list[i + 1] = items[i];
  put_plotlist(list.data());
}

inline int32_t call_mom_graph(int32_t type, bool zero, bool mw, const std::string& file) {
  NameField name = name_field(file);
  int32_t z = zero ? -1 : 0, m = mw ? -1 : 0, result = 99;
  mom_graph(&type, &z, &m, &result, name.data());
  return result;
}

inline int32_t call_con_graph(int32_t ds, int32_t type, bool zero, const std::string& file) {
  NameField name = name_field(file);
  int32_t z = zero ? -1 : 0, m = 0, result = 99;
  con_graph(&ds, &type, &z, &m, &result, name.data());
  return result;
}

inline std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

inline std::vector<std::string> trimmed_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(trim_right(l));
  return out;
}

// Curve I of the graph block as (x, y) pairs.
inline std::vector<std::pair<float, float>> curve(int i) {
  const PlotBlock& pb = the_analysis().plots.plot_block;
  std::vector<std::pair<float, float>> pts;
  for (int k = 1; k <= pb.curve_points(i); ++k)
    pts.emplace_back(pb.curve_x(i, k), pb.curve_y(i, k));
  return pts;
}

}  // namespace tolv::test
