/*
 * Finds each set's X0 in one pass over the point table and logs the results. The pass remembers
 * just the highest set number met, so it relies on the points being ordered by ascending set.
 */
#include "setup/reference_positions.h"

#include <algorithm>
#include <array>

namespace tolv {

void apply_reference_positions(Analysis& a) {
  const int npts = std::min(a.points.npts, kMaxPoints);
  if (npts < 1) return;
  const auto& pts = a.points.point_data;
  const auto& set_of = a.points.point_set;
  a.sets.X0(1) = pts(1).Xi;
  int highest = set_of(1);
  for (int i = 2; i <= npts; ++i) {
    const int set = set_of(i);
    // For set numbers 1, 1, 3, 2 the third point gives X0(3), while the last is passed over and
    // X0(2) keeps its old value.
    if (set <= highest) continue;
    highest = set;
    // A set number outside the table names no data set; it still counts as met.
    if (set >= 1 && set <= kSetTable) a.sets.X0(set) = pts(i).Xi;
  }
}

void log_reference_positions(const Analysis& a, OutputFile& out) {
  static const RecordLayout layout(
      "(1X, \"Reference position value for data set\", I2, \" is:\", F20.6, /)");
  const int n = std::min(a.files.nds, kSetTable);
  for (int j = 1; j <= n; ++j) {
    const std::array<FormatItem, 2> items{j, a.sets.X0(j)};
    out.record(layout, items);
  }
}

void set_reference_positions(Analysis& a, OutputFile& out) {
  apply_reference_positions(a);
  log_reference_positions(a, out);
  out.record("(1X)", {});
  a.sets.ref_positions_done = true;
}

}  // namespace tolv
