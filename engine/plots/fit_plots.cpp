/*
 * Turns the point table into the entries of one plot: pc_plot takes the kind and the data set,
 * gather_fit_plot fills a.plots.fit_plot_buffer, and write_fit_plot is called on it only when
 * enough points were found. The steps share that buffer and append in a fixed order: data points,
 * then fitted curves, then a zero line for the deviation plots. Scaling works on the entry ranges
 * recorded on the way, so the curves must be in place, still unscaled, before scale_plotted_sets
 * runs. An edit_set of -1 plots the sets of the plot list, another value a single set.
 */
#include "plots/fit_plots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "format/record_format.h"
#include "model/model.h"
#include "output/fit_log.h"
#include "output/output_file.h"
#include "plots/axis_rounding.h"
#include "plots/plot_buffers.h"
#include "plots/plot_file.h"
#include "plots/plot_float.h"

namespace tolv {

namespace {

constexpr int kCurvePointsUsual = 150;
constexpr int32_t kNoEntry = kFitPlotEntries + 1;  // a position range that holds nothing

enum class FitPlotKind { ConcXi, DevXi, DevConc };

void select_kind(FitPlotBuffer& fp, FitPlotKind kind) {
  fp.kind_conc_xi = kind == FitPlotKind::ConcXi;
  fp.kind_dev_xi = kind == FitPlotKind::DevXi;
  fp.kind_dev_conc = kind == FitPlotKind::DevConc;
}

bool list_mode(const FitPlotBuffer& fp) { return fp.edit_set == -1; }

// The plot list as the program sent it; the count is kept within the list's
// room so that a bad count cannot reach past it.
int32_t list_count(const Analysis& a) { return std::clamp(a.plot_list[0], 0, kPlotListSize - 1); }
// Element 0 of the list holds the count, so the set numbers start at element 1.
int32_t list_item(const Analysis& a, int i) { return a.plot_list[static_cast<std::size_t>(i)]; }
bool in_set_table(int32_t s) { return s >= 1 && s <= kSetTable; }

// The set's own offset, kept among the model parameters; a set number outside the table has none
// and gets 0, which leaves its values unchanged.
double delta_y(const Analysis& a, int32_t s) {
  return in_set_table(s) ? a.params.param_values(slot_of(1, s)) : 0.0;
}

// Starts reversed, with the minimum above the maximum, so that the first point taken sets all four
// ends.
struct Extent {
  double xmin = 1e37;
  double xmax = -1e37;
  double ymin = 1e37;
  double ymax = -1e37;

  void take(double x, double y) {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
};

// Both modes start from empty ranges, so that a range left by an earlier plot
// is never scaled as if it belonged to this one.
void clear_ranges(FitPlotBuffer& fp) {
  // With the first entry beyond the buffer and the last at 0, a loop from first to last runs no
  // pass, and a last entry of 0 tells add_fit_curves that a set has no points.
  fp.set_first.fill(kNoEntry);
  fp.set_last.fill(0);
  fp.curve_first.fill(kNoEntry);
  fp.curve_last.fill(0);
}

bool is_listed(const Analysis& a, int32_t s) {
  const int32_t n = list_count(a);
  for (int i = 1; i <= n; ++i)
    if (list_item(a, i) == s) return true;
  return false;
}

// Outside list mode the set number is not compared: every point between first_point and last_point
// is taken.
bool is_selected(const Analysis& a, int ip) {
  return !list_mode(a.plots.fit_plot_buffer) || is_listed(a, a.points.point_set(ip));
}

// The fit range is cut to 1..kMaxPoints, so the loops over it cannot index outside the point
// table.
int first_point(const Analysis& a) { return std::max(a.points.fit_first_point, 1); }
int last_point(const Analysis& a) { return std::min(a.points.fit_last_point, kMaxPoints); }

int count_selected(const Analysis& a) {
  int n = 0;
  for (int ip = first_point(a); ip <= last_point(a); ++ip)
    if (is_selected(a, ip)) ++n;
  return n;
}

// Entries 1.. of the buffer: one per selected point, X and Y by the kind.
Extent store_points(Analysis& a) {
  FitPlotBuffer& fp = a.plots.fit_plot_buffer;
  Extent e;
  int k = 0;
  for (int ip = first_point(a); ip <= last_point(a); ++ip) {
    if (!is_selected(a, ip)) continue;
    ++k;
    const int32_t s = a.points.point_set(ip);
    const DataPoint& p = a.points.point_data(ip);
    // The offset comes off concentrations only, never off Xi or a deviation: with an offset of
    // 0.05 a concentration of 1.25 is stored as 1.20.
    const double offset = fp.plot_var_offset ? delta_y(a, s) : 0.0;
    fp.buffer_x(k) = to_plot_float(fp.kind_dev_conc ? p.Conc - offset : p.Xi);
    fp.buffer_y(k) = to_plot_float(fp.kind_conc_xi ? p.Conc - offset : p.Deviation);
    if (list_mode(fp)) {
      fp.buffer_code(k) = static_cast<int8_t>(s);
      // A point whose set number is outside the table is still plotted, but has no recorded range
      // and so is neither scaled nor given a curve.
      if (in_set_table(s)) {
        // The range spans everything between the set's first and last entry, so it holds that set
        // alone only if its points stand together in the point table.
        fp.set_first(s) = std::min(fp.set_first(s), k);
        fp.set_last(s) = std::max(fp.set_last(s), k);
      }
    } else {
      fp.buffer_code(k) = 1;
    }
    // The extent is taken from the stored plot values rather than the table's doubles, so it
    // matches what is plotted.
    e.take(fp.buffer_x(k), fp.buffer_y(k));
  }
  fp.buffer_count = k;
  if (!list_mode(fp) && in_set_table(fp.edit_set)) {
    fp.set_first(fp.edit_set) = 1;
    fp.set_last(fp.edit_set) = k;
  }
  return e;
}

// Each data set's values multiplied by that set's own concentration factor.
void scale_data_set(Analysis& a, int32_t s, int32_t position) {
  const FitPlotBuffer& fp = a.plots.fit_plot_buffer;
  const OutputOptions& o = a.options;
  // SET finds the data entries and the factor, POSITION finds the curve. In list mode the position
  // is the place in the plot list; for a single set both are the set number.
  if (!in_set_table(s) || !in_set_table(position)) return;
  const double f = a.sets.conc_factors(s);
  if (o.scaled_devs && (fp.kind_dev_xi || fp.kind_dev_conc)) scale_plot_y(a, s, position, f, false);
  if (o.scaled_conc && fp.kind_conc_xi) scale_plot_y(a, s, position, f, true);
  // A plot of deviations against concentration may be scaled on both axes, Y by the first test and
  // X by this one.
  if (o.scaled_conc && fp.kind_dev_conc) scale_plot_x(a, s, position, f, false);
}

void scale_plotted_sets(Analysis& a) {
  const FitPlotBuffer& fp = a.plots.fit_plot_buffer;
  if (!list_mode(fp)) {
    scale_data_set(a, fp.edit_set, fp.edit_set);
    return;
  }
  for (int i = 1; i <= list_count(a); ++i) scale_data_set(a, list_item(a, i), i);
}

// The X range of the data entries after scaling.
void data_x_range(const FitPlotBuffer& fp, int32_t entries, double& x1, double& x2) {
  x1 = 1e37;
  x2 = -1e37;
  for (int k = 1; k <= entries; ++k) {
    x1 = std::min(x1, static_cast<double>(fp.buffer_x(k)));
    x2 = std::max(x2, static_cast<double>(fp.buffer_x(k)));
  }
}

std::string with_unit(std::string_view title, const FixedText<9>& unit) {
  return std::string(title) + std::string(unit.full());
}

void set_axis_titles(Analysis& a) {
  FitPlotBuffer& fp = a.plots.fit_plot_buffer;
  const OutputOptions& o = a.options;
  const std::string conc = o.scaled_conc ? "CONC (scaled)" : with_unit("CONC", o.axis_units(1));
  const std::string dev = o.scaled_devs ? "DEV (scaled)" : with_unit("DEV", o.axis_units(2));
  if (fp.kind_conc_xi) {
    fp.buffer_subtitle.assign("CONC vs XI (R^2/2)");
    fp.buffer_x_title.assign("XI = R^2/2 (cm^2)");
    fp.buffer_y_title.assign(conc);
  } else if (fp.kind_dev_xi) {
    fp.buffer_subtitle.assign("DEVs vs XI (R^2/2)");
    fp.buffer_x_title.assign("XI = R^2/2 (cm^2)");
    fp.buffer_y_title.assign(dev);
  } else if (fp.kind_dev_conc) {
    fp.buffer_subtitle.assign("DEVs vs CONC");
    fp.buffer_x_title.assign(conc);
    fp.buffer_y_title.assign(dev);
  }
  // With no kind chosen yet the titles keep what they held.
}

// PART without its trailing blanks goes after the subtitle's text; what does
// not fit in the 80 characters is cut.
void append_to_subtitle(FitTitle& subtitle, std::string_view part) {
  const std::size_t used = subtitle.trimmed().size();
  const std::size_t n = std::min(static_cast<std::size_t>(title_length(part)), subtitle.size() - used);
  std::copy_n(part.begin(), n, subtitle.chars.begin() + static_cast<std::ptrdiff_t>(used));
}

// The names come from the plot list in either mode. Sets 3, 5 and 7 out of more than three give "
// : Data Sets # 3, 5 and  7", where the double blank comes from the two-column number field.
void name_plotted_sets(Analysis& a) {
  FitTitle& subtitle = a.plots.fit_plot_buffer.buffer_subtitle;
  const int32_t n = list_count(a);
  if (n == a.files.nds) {
    append_to_subtitle(subtitle, " : All Data Sets");
  } else if (n == 1) {
    append_to_subtitle(subtitle, format_record("(\" : Data Set #\", I2)", {list_item(a, 1)}));
  } else {
    append_to_subtitle(subtitle, format_record("(\" : Data Sets #\", I2)", {list_item(a, 1)}));
    for (int i = 2; i <= n - 1; ++i)
      append_to_subtitle(subtitle, format_record("(\",\", I2)", {list_item(a, i)}));
    append_to_subtitle(subtitle, format_record("(\" and \", I2)", {list_item(a, n)}));
  }
}

void set_titles(Analysis& a) {
  FitPlotBuffer& fp = a.plots.fit_plot_buffer;
  // This has to come before name_plotted_sets, which appends to the subtitle written here.
  set_axis_titles(a);
  fp.buffer_title.assign("Outfile: " + std::string(a.files.out_name.trimmed()));
  name_plotted_sets(a);
}

void log_editing(Analysis& a) {
  const int32_t s = list_item(a, 1);
  const std::string_view name = in_set_table(s) ? a.files.data_file_names(s).trimmed() : std::string_view();
  // The line is built in the fit log's 160-character buffer; the output file
  // gets what the buffer holds, without its trailing blanks.
  std::string line = "Editing Data File: " + std::string(name);
  line.resize(std::min<std::size_t>(line.size(), kFitLogWidth));
  OutputFile out(a);
  lb_print(a, line);
  out.record("(1X, A)", {std::string_view(line).substr(0, static_cast<std::size_t>(title_length(line)))});
}

}  // namespace

bool is_fit_done(const Analysis& a) { return a.fit.fit_done; }

void pc_plot(Analysis& a, int32_t& kind, int32_t ds) {
  FitPlotBuffer& fp = a.plots.fit_plot_buffer;
  const bool fd = is_fit_done(a);
  fp.plot_var_offset = a.options.var_offset;
  fp.edit_set = ds;
  switch (kind) {
    case 1:
      lb_print(a, "     PLOTTING  CONCENTRATION vs INDEPENDENT VARIABLE");
      if (fd) fp.draw_fit_curves = true;
      select_kind(fp, FitPlotKind::ConcXi);
      break;
    case 2:
      // Without a finished fit there are no deviations to show: the kind flags stay as they were,
      // and the message at the end takes the place of the plot.
      if (!fd) break;
      lb_print(a, "     PLOTTING DEVIATIONS vs INDEPENDENT VARIABLE");
      fp.draw_fit_curves = false;
      select_kind(fp, FitPlotKind::DevXi);
      break;
    case 3:
      if (!fd) break;
      lb_print(a, "     PLOTTING DEVIATIONS vs DEPENDENT VARIABLE");
      fp.draw_fit_curves = false;
      select_kind(fp, FitPlotKind::DevConc);
      break;
    case 4:
      log_editing(a);
      fp.draw_fit_curves = false;
      select_kind(fp, FitPlotKind::ConcXi);
      // Editing works on a concentration plot, so the caller gets kind 1 back; that value also
      // passes the test below when no fit is done.
      kind = 1;
      break;
    default:
      break;
  }
  if (fd || kind == 1) {
    if (gather_fit_plot(a, fp.draw_fit_curves)) write_fit_plot(a, fp);
  } else {
    lb_print(a, " Last convergence did NOT calculate deviations");
  }
}

bool gather_fit_plot(Analysis& a, bool curves) {
  FitPlotBuffer& fp = a.plots.fit_plot_buffer;
  clear_ranges(fp);
  // A single point spans no range, so nothing is gathered and pc_plot writes no plot.
  if (count_selected(a) < 2) return false;

  const Extent e = store_points(a);
  const int32_t data_entries = fp.buffer_count;
  // The curves are solved at the data's unscaled positions and clipped to its unscaled Y range.
  // After scaling, neither would match what the model computes.
  if (fp.kind_conc_xi && curves) add_fit_curves(a, e.xmin, e.xmax, e.ymin, e.ymax);
  scale_plotted_sets(a);
  set_titles(a);
  if (!fp.kind_conc_xi) {
    double x1 = e.xmin;
    double x2 = e.xmax;
    // The extent dates from before scaling, so when X has been scaled the zero line needs the
    // range read again from the data entries.
    if (fp.kind_dev_conc && a.options.scaled_conc) data_x_range(fp, data_entries, x1, x2);
    add_zero_line(a, x1, x2);
  }
  return true;
}

void add_fit_curves(Analysis& a, double xmin, double xmax, double ymin, double ymax) {
  FitPlotBuffer& fp = a.plots.fit_plot_buffer;
  if (a.files.nds <= 0) return;
  // The entries left after the data are shared equally among all working sets, plotted or not: 300
  // free entries and 4 sets give 75 points a curve instead of 150.
  const int32_t per = (kFitPlotEntries - fp.buffer_count) / a.files.nds;
  if (per <= 2) return;
  int32_t npc = kCurvePointsUsual;
  if (per < kCurvePointsUsual) {
    npc = per;
    lb_print(a, " Plotting curves with fewer points than usual!!");
    lb_record(a, "(\" Using only \", I3, \" points/curve instead of \", I3)", {per, kCurvePointsUsual});
  }
  const AxisRange y = axis_ticks(ymin, ymax);

  // One curve over the X range of each plotted set's points.  The sets'
  // entries are found by their recorded ranges, so a listed set without
  // points gets no curve instead of taking another set's range.
  auto add_curve = [&](int32_t set, int32_t position, double x1, double x2) {
    if (fp.buffer_count + npc > kFitPlotEntries) return;  // only a list longer than nds gets here
    fill_fit_curve(a, y.lo, y.hi, x1, x2, npc, fp.buffer_count, set);
    fp.curve_first(position) = fp.buffer_count + 1;
    fp.buffer_count += npc;
    fp.curve_last(position) = fp.buffer_count;
  };
  if (!list_mode(fp)) {
    if (in_set_table(fp.edit_set)) add_curve(fp.edit_set, fp.edit_set, xmin, xmax);
    return;
  }
  for (int i = 1; i <= list_count(a); ++i) {
    const int32_t s = list_item(a, i);
    if (!in_set_table(s) || fp.set_last(s) == 0) continue;
    // The curve runs from the set's first entry to its last, not from its smallest X to its
    // largest, which relies on the points standing in order of X.
    add_curve(s, i, fp.buffer_x(fp.set_first(s)), fp.buffer_x(fp.set_last(s)));
  }
}

void fill_fit_curve(Analysis& a, double ylo, double yhi, double x1, double x2, int32_t npc,
                    int32_t n0, int32_t set) {
  FitPlotBuffer& fp = a.plots.fit_plot_buffer;
  if (npc < 1) return;
  // The steps number one fewer than the points, so that the last point falls on X2: 5 points from
  // 6 to 8 are 0.5 apart. A single point would divide by zero and gets step 0.
  const double dx = npc > 1 ? (x2 - x1) / (npc - 1) : 0.0;
  // The first solve starts from the middle of the Y range; each later one starts from the last
  // solved value, which lies close by on a smooth curve.
  double guess = (ylo + yhi) * 0.5;
  double x = x1;
  for (int k = n0 + 1; k <= n0 + npc; ++k) {
    int32_t err = 0;
    const double c = GX(a, a.params.param_values, x, guess, err, set);
    // A failed solve has no value to start the next position from; the next
    // one starts from the last value the model gave.
    if (err == 0 && std::isfinite(c)) guess = c;
    const double yp = fp.plot_var_offset ? c - delta_y(a, set) : c;
    fp.buffer_x(k) = to_plot_float(x);
    // NaN needs its own test because it compares false with both limits, whereas an infinite value
    // is caught by them.
    if (err != 0 || std::isnan(yp) || yp < ylo || yp > yhi) {
      // Gaps draw nothing, but the plot window counts every record for the
      // plot's extents: keep them inside the plotted range.
      fp.buffer_y(k) = to_plot_float(ylo);
      fp.buffer_code(k) = kCodeGap;
    } else {
      fp.buffer_y(k) = to_plot_float(yp);
      fp.buffer_code(k) = kCodeDraw;
    }
    x += dx;
  }
  // Replaces whatever code the loop gave the first entry, so that the curve is not joined to the
  // entry stored before it.
  fp.buffer_code(n0 + 1) = kCodeMove;
}

void scale_plot_x(Analysis& a, int32_t set, int32_t position, double f, bool curves) {
  FitPlotBuffer& fp = a.plots.fit_plot_buffer;
  // A set without points has the empty range left by clear_ranges, so nothing is touched.
  for (int k = fp.set_first(set); k <= fp.set_last(set); ++k)
    fp.buffer_x(k) = to_plot_float(fp.buffer_x(k) * f);
  if (!curves) return;
  for (int k = fp.curve_first(position); k <= fp.curve_last(position); ++k)
    fp.buffer_x(k) = to_plot_float(fp.buffer_x(k) * f);
}

void scale_plot_y(Analysis& a, int32_t set, int32_t position, double f, bool curves) {
  FitPlotBuffer& fp = a.plots.fit_plot_buffer;
  for (int k = fp.set_first(set); k <= fp.set_last(set); ++k)
    fp.buffer_y(k) = to_plot_float(fp.buffer_y(k) * f);
  if (!curves) return;
  for (int k = fp.curve_first(position); k <= fp.curve_last(position); ++k)
    fp.buffer_y(k) = to_plot_float(fp.buffer_y(k) * f);
}

void add_zero_line(Analysis& a, double x1, double x2) {
  FitPlotBuffer& fp = a.plots.fit_plot_buffer;
  // The line takes two entries, a move and a draw, and is left out when no more than two are free.
  if (kFitPlotEntries - fp.buffer_count <= 2) return;
  fp.buffer_count += 1;
  fp.buffer_x(fp.buffer_count) = to_plot_float(x1);
  fp.buffer_y(fp.buffer_count) = 0.0f;
  fp.buffer_code(fp.buffer_count) = kCodeMove;
  fp.buffer_count += 1;
  fp.buffer_x(fp.buffer_count) = to_plot_float(x2);
  fp.buffer_y(fp.buffer_count) = 0.0f;
  fp.buffer_code(fp.buffer_count) = kCodeDraw;
}

}  // namespace tolv
