/*
 * Edits a copy of one set's points: copy_set_for_edit fills it, the pick and run functions find
 * points or change statuses in it, and write_back_edit stores the statuses as the set's weights.
 * Sets and points are counted from 1, and point k of a set is record first + k. The runs rely on
 * increasing x, as they stop at the first point beyond the click.
 */
#include "datasets/point_edit.h"

#include <cmath>

#include "common/data_store.h"

namespace tolv::front {

EditTables copy_set_for_edit(const Module1& m, int s) {
  EditTables t;
  if (s < 1 || s > m.NumDataSets) return t;
  const int32_t first = first_record(m, s);
  const int32_t count = m.PointsInSet(s);
  // A negative count would turn into a huge size, hence the floor of 0.
  t.points.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int32_t k = 1; k <= count; ++k) {
    const DataPoint& p = m.AllPoints(first + k);
    t.points.push_back(EditPoint{p.Xi, p.Conc, p.Weight});
  }
  return t;
}

bool within_pick_radius(double x1, double y1, double x2, double y2) {
  const double dx = x1 - x2;
  const double dy = y1 - y2;
  return std::sqrt(dx * dx + dy * dy) <= kPickRadius;
}

std::optional<int> nearest_point(const EditTables& t, const PlotMapping& map, double mx, double my) {
  std::optional<int> best;
  double best_d2 = 0;
  for (int k = 1; k <= t.count(); ++k) {
    const EditPoint& p = t.point(k);
    // With an axis starting at 6 and a factor of 100, a point at 6.5 lies at 50; a click at 50.6
    // on the same height reaches it, one at 51 does not.
    const double px = (p.x - map.axis_x_min) * map.x_factor;
    const double py = (p.y - map.axis_y_min) * map.y_factor;
    if (!within_pick_radius(px, py, mx, my)) continue;
    const double d2 = (px - mx) * (px - mx) + (py - my) * (py - my);
    if (!best || d2 < best_d2) {
      best = k;
      best_d2 = d2;
    }
  }
  return best;
}

namespace {

// The click's own x belongs to the run. With points at 1, 2, 3 and 4 and a click at 2.5, Left
// changes points 1 and 2, Right points 4 and 3.
void set_run(EditTables& t, double x, RunSide side, double status) {
  if (side == RunSide::Left) {
    for (int k = 1; k <= t.count() && t.point(k).x <= x; ++k) t.point(k).status = status;
  } else {
    for (int k = t.count(); k >= 1 && t.point(k).x >= x; --k) t.point(k).status = status;
  }
}

}  // namespace

bool remove_run(EditTables& t, double x, RunSide side) {
  if (t.count() == 0) return false;
  // Only positions are compared, so the points left over may already be out; accept_refusal
  // catches an edit that keeps none.
  const bool keeps_some = side == RunSide::Left ? x < t.point(t.count()).x : x > t.point(1).x;
  if (!keeps_some) return false;
  set_run(t, x, side, -1.0);
  return true;
}

void restore_run(EditTables& t, double x, RunSide side) { set_run(t, x, side, 1.0); }

QString accept_refusal(const EditTables& t) {
  for (const EditPoint& p : t.points)
    if (p.status > 0) return {};
  return QStringLiteral("Every point of this data set has been taken out.\n"
                        "Keep at least one point, or discard the edit.");
}

bool write_back_edit(Module1& m, int s, const EditTables& t) {
  // Statuses are matched to records by position, so the counts must agree.
  if (s < 1 || s > m.NumDataSets || t.count() != m.PointsInSet(s)) return false;
  const int32_t first = first_record(m, s);
  bool changed = false;
  for (int k = 1; k <= t.count(); ++k) {
    DataPoint& p = m.AllPoints(first + k);
    if (p.Weight != t.point(k).status) changed = true;
    p.Weight = t.point(k).status;
  }
  // Statuses -1, 1, -1, 1, -1 give the range 2 to 4; point 3 stays inside it, left out by its
  // weight alone.
  int kept_first = 0;
  for (int k = 1; k <= t.count() && kept_first == 0; ++k)
    if (t.point(k).status > 0) kept_first = k;
  if (kept_first == 0) return changed;  // nothing kept: the range stays
  int kept_last = kept_first;
  for (int k = t.count(); k > kept_first; --k)
    if (t.point(k).status > 0) {
      kept_last = k;
      break;
    }
  if (m.RangeFirst(s) != kept_first || m.RangeLast(s) != kept_last) changed = true;
  m.RangeFirst(s) = kept_first;
  m.RangeLast(s) = kept_last;
  // The bounds are the XI as read, not a copy of it in lower precision.
  m.XiLow(s) = m.AllPoints(first + kept_first).Xi;
  m.XiHigh(s) = m.AllPoints(first + kept_last).Xi;
  return changed;
}

}  // namespace tolv::front
