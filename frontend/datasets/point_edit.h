// The point editor's work apart from its window: the copy of one data set's
// points, the pick of the point nearest a click, the runs of points left or
// right of a click, and the accept that writes the statuses back.
//
// The editor works on a copy; the data set changes only when an edit is
// accepted.  A status above 0 keeps a point, -1 takes it out, 1 puts it back
// (a point is left out exactly when its weight is below or at 0).  The copy
// grows with the set: a set holds as many points as the loader accepts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

namespace tolv::front {

struct Module1;

struct EditPoint {
  double x = 0;       // XI
  double y = 0;       // concentration
  double status = 0;  // the weight: > 0 kept
};

// The points of loaded data set S, in their order (increasing XI).
struct EditTables {
  std::vector<EditPoint> points;
  int count() const { return static_cast<int>(points.size()); }
  // Point K, 1-based as the user counts them.
  EditPoint& point(int k) { return points[static_cast<std::size_t>(k - 1)]; }
  const EditPoint& point(int k) const { return points[static_cast<std::size_t>(k - 1)]; }
};

EditTables copy_set_for_edit(const Module1& m, int s);

// From data units to the plot units of the last drawing:
// ((X - axis_x_min) * x_factor, (Y - axis_y_min) * y_factor).
struct PlotMapping {
  double axis_x_min = 0;
  double axis_y_min = 0;
  double x_factor = 1;
  double y_factor = 1;
};

// The pick radius in plot units (0.65 times the pick factor 1.5), the same
// in x and y; also the radius of the circles the editor draws.
inline constexpr double kPickRadius = 0.975;

// Whether two positions in plot units are at most the pick radius apart.
bool within_pick_radius(double x1, double y1, double x2, double y2);

// The point nearest the click (MX, MY in plot units) among every point of
// the set, shown or not, within the pick radius; the lower number on a tie.
std::optional<int> nearest_point(const EditTables& t, const PlotMapping& map, double mx, double my);

enum class RunSide { Left, Right };

// Takes out every point from the set's start (LEFT) up to the click's X,
// or from its end (RIGHT) back to it.  Refused, changing nothing, when the
// click lies beyond the set's last (LEFT) or first (RIGHT) point: the run
// would take out every point.  Returns whether it was done.
bool remove_run(EditTables& t, double x, RunSide side);
// Puts back the same run; never refused.
void restore_run(EditTables& t, double x, RunSide side);

// Why the edit cannot be accepted (no point would be kept), or empty.
QString accept_refusal(const EditTables& t);

// Writes the statuses of an accepted edit back into loaded set S and sets
// its range to the first and last kept points, its XI bounds to their XI as
// read.  Returns whether the set changed.  The caller rebuilds the active
// data.
bool write_back_edit(Module1& m, int s, const EditTables& t);

}  // namespace tolv::front
