/*
 * Writes the deviations of the selected points as a numeric table and as a 12 by 61 character
 * plot. Both walk the points through for_each_selected, so they cover the same ones in the same
 * order. The plot needs two walks: the first finds the extremes that fix the class widths, the
 * second counts points into a Grid, which is printed only when complete. The table, when it is on,
 * is written before the plot.
 */
#include "fit/residual_plots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <utility>

#include "output/output_file.h"

namespace tolv {

namespace {

constexpr int kRows = 12;      // deviation classes, smallest first
constexpr int kColumns = 61;   // x classes
constexpr int kBarWidth = 17;  // the row-total bar
constexpr int kCellCap = 9;    // a cell shows one digit

// For records without items.
constexpr std::span<const FormatItem> kNoItems{};

constexpr const char* kNoSpread = "(\" X OR Y INCREMENT .LE. 0.0\")";
// Seven dots ten columns apart, the first over the first cell: the 1X, E8.1 and "!" that open a
// row also take ten characters.
constexpr const char* kDots = "(10X, 6(\".         \"), \".\")";
constexpr const char* kRule = "(\" \", 9X, 61(\"-\"))";

// One selected point: its x and its deviation.
struct PlotPoint {
  double x;
  double d;
};

double baseline_of(const Analysis& a, int set) {
  // A set number outside the table has no baseline to take off.
  return set >= 1 && set <= kMaxDataSets ? a.params.param_values(set) : 0.0;
}

bool selected(const Analysis& a, int i, int j) { return j == 0 || a.points.point_set(i) == j; }

// The point's x in the plot: the concentration less its set's baseline for
// J = 0, XI otherwise.
PlotPoint plot_point(const Analysis& a, int i, int j) {
  const DataPoint& p = a.points.point_data(i);
  if (j == 0) return {p.Conc - baseline_of(a, a.points.point_set(i)), p.Deviation};
  return {p.Xi, p.Deviation};
}

// Visits the selected points of the fit range in table order.
template <typename Visit>
void for_each_selected(const Analysis& a, int j, Visit visit) {
  // The fit range may reach past the point table, so both ends are clamped before any point is
  // read; a reversed range visits nothing.
  const int first = std::max(a.points.fit_first_point, 1);
  const int last = std::min(a.points.fit_last_point, kMaxPoints);
  for (int i = first; i <= last; ++i)
    if (selected(a, i, j)) visit(i);
}

// ---------------------------------------------------------------------------
// Deviations-file tables

void write_param_table(Analysis& a) {
  static const RecordLayout layout("(1X, A, 1X, 1P, E15.6, \"  (\", E15.6, 5X, E15.6, \" )\")");
  for (int s = 1; s <= kSlotsUsed; ++s) {
    if (a.params.IXFER(s) == 0) continue;
    const FormatItem items[] = {a.params.fit_param_names(s).full(), a.params.param_values(s),
                                a.params.param_low(s), a.params.param_high(s)};
    a.deviation.record(layout, items);
  }
}

void write_dev_records(Analysis& a, int j) {
  static const RecordLayout layout("(1X, 2P, 4E15.6)");
  for_each_selected(a, j, [&](int i) {
    const DataPoint& p = a.points.point_data(i);
    double x = p.Xi;
    // The baseline comes off only with var_offset set, whereas the plot for J = 0 subtracts it
    // regardless.
    if (j == 0) x = a.options.var_offset ? p.Conc - baseline_of(a, a.points.point_set(i)) : p.Conc;
    const FormatItem items[] = {p.Deviation, x};
    a.deviation.record(layout, items);
  });
}

void write_dev_table(Analysis& a, int j) {
  DeviationFile& dev = a.deviation;
  write_dev_stamp(a);
  if (j == 0) {
    write_param_table(a);
    dev.record("(/, /, \" Deviations as a function of dependent variable\", /)", {});
    if (a.options.var_offset)
      dev.record("(\" As a function of: [Y(i,j) - ANS(j)], the corrected\", \" input fringe displacements\")", {});
    else
      dev.record("(\" As a function of: [Y(i,j)], the input fringe\", \" displacements\")", {});
  } else {
    dev.record("(/, /, \" Deviations as a function of independent variable\", I3, /)", {j});
  }
  write_dev_records(a, j);
  std::fflush(dev.file);  // the file stays open between fits; keep what is written on disk
}

// ---------------------------------------------------------------------------
// Character plot

// The class (1..N) of a value already scaled to classes; a value that is not
// a number falls into the first.
int class_of(double scaled, int n) {
  // Both ends are cut off before the cast, because converting a double outside int's range is
  // undefined. In between the cast truncates, so 2.9 is class 2.
  if (!(scaled >= 1.0)) return 1;
  if (scaled >= n) return n;
  return static_cast<int>(scaled);
}

template <std::size_t... I>
std::array<FormatItem, sizeof...(I)> blank_items(std::index_sequence<I...>) {
  // Expands to one FormatItem(0) per index, so the array can be built without a default
  // constructor.
  return {((void)I, FormatItem(0))...};
}

// Each total equals the sum of its row's cells, as the two are raised together.
struct Grid {
  std::array<std::array<int, kColumns>, kRows> counts{};
  std::array<int, kRows> totals{};
};

void write_scale(OutputFile& out, int j, double xmin, double xstep) {
  double v[7];
  // Seven labels bound six intervals, each ten plot columns wide.
  for (int k = 0; k < 7; ++k) v[k] = xmin + k * xstep;
  if (j == 0)
    out.record("(1X, A1, 3X, 1P, 11E10.1)", {"~", v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
  else
    out.record("(5X, 1P, 11E10.1)", {v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
}

void write_rows(OutputFile& out, const Grid& grid, double dmin, double dy) {
  static const RecordLayout layout("(1X, 1P, E8.1, \"!\", 61A1, \"!\", I3, \"!\", 17A1)");
  // Indexed by the cell count, with a blank for 0; kCellCap keeps the index within the string.
  // Static storage keeps the views put into items valid.
  static constexpr char kDigits[] = " 123456789";
  static constexpr char kBar[] = " *";
  int largest = 0;
  for (int t : grid.totals) largest = std::max(largest, t);

  // One array serves all rows; its 80 entries are refilled in the order the layout reads them.
  auto items = blank_items(std::make_index_sequence<1 + kColumns + 1 + kBarWidth>{});
  for (int r = 0; r < kRows; ++r) {
    // Integer scaling to columns 1..17: with a largest total of 40, a row of 10 gets 160 / 40 + 1
    // = 5, the fullest row 17 and an empty row 1.
    int star = largest > 0 ? 16 * grid.totals[r] / largest + 1 : 1;
    star = std::min(star, kBarWidth);
    std::size_t n = 0;
    // The label is the lower edge of the row's class, not its middle.
    items[n++] = FormatItem(dmin + r * dy);
    for (int c = 0; c < kColumns; ++c) items[n++] = FormatItem(std::string_view(&kDigits[grid.counts[r][c]], 1));
    items[n++] = FormatItem(grid.totals[r]);
    for (int b = 1; b <= kBarWidth; ++b) items[n++] = FormatItem(std::string_view(&kBar[b == star ? 1 : 0], 1));
    out.record(layout, items);
  }
}

void write_character_plot(Analysis& a, int j) {
  OutputFile out(a);
  double xmin = 1e37, xmax = -1e37, dmin = 1e37, dmax = -1e37;
  for_each_selected(a, j, [&](int i) {
    const PlotPoint p = plot_point(a, i, j);
    // The running bound has to stay the first argument: std::min and std::max then return it when
    // p.x is not a number, so such a point leaves the extremes alone.
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    dmin = std::min(dmin, p.d);
    dmax = std::max(dmax, p.d);
  });

  const double xstep = (xmax - xmin) / 6.0;
  // With no point selected the bounds are still reversed and xstep is negative, so that case ends
  // here too, as does a single x value. The negated test also catches a step that is not a number.
  if (!(xstep > 0.0)) {
    out.record(kNoSpread, kNoItems);
    return;
  }
  write_scale(out, j, xmin, xstep);
  out.record(kDots, kNoItems);
  out.record(kRule, kNoItems);

  const double dx = (xmax - xmin) / 60.0;
  // Eleven steps for twelve rows, so that dmax scales to about 12 and has the last row to itself;
  // dx does the same with 60 steps for 61 columns.
  const double dy = (dmax - dmin) / 11.0;
  // The scale, dots and rule are already written here, so the message follows them.
  if (!(dy > 0.0)) {
    out.record(kNoSpread, kNoItems);
    return;
  }
  Grid grid;
  for_each_selected(a, j, [&](int i) {
    const PlotPoint p = plot_point(a, i, j);
    const int c = class_of((p.x - xmin) / dx + 1.0, kColumns) - 1;
    // Deviations from -1.1 to 1.1 give dy = 0.2; a deviation of 0 scales to 6.5, class 6, and
    // lands in r = 5.
    const int r = class_of((p.d - dmin) / dy + 1.0, kRows) - 1;
    // From the tenth point on, a full cell adds nothing to the row total either: 25 points in one
    // cell count as 9 in both.
    if (grid.counts[r][c] < kCellCap) {
      ++grid.counts[r][c];
      ++grid.totals[r];
    }
  });
  write_rows(out, grid, dmin, dy);
  out.record(kRule, kNoItems);
  out.record(kDots, kNoItems);
}

}  // namespace

void residual_plots(Analysis& a, int j) {
  if (a.deviation.dev_on && a.deviation.is_open()) write_dev_table(a, j);
  write_character_plot(a, j);
}

}  // namespace tolv
