// Exports of the fit plots, the plot options and the axis rounding.
#include "tolvcalc.h"

#include <algorithm>

#include "plots/axis_rounding.h"
#include "plots/fit_plots.h"
#include "plots/plot_float.h"
#include "state/analysis.h"

extern "C" void pc_plot(int32_t* kind, int32_t* ds) {
  tolv::pc_plot(tolv::the_analysis(), *kind, *ds);
}

extern "C" void put_plotlist(int32_t list[TOLV_PLOT_LIST]) {
  tolv::Analysis& a = tolv::the_analysis();
  // Elements 0..n are copied, so a negative count copies nothing and the
  // list stays as it was.  The list holds at most 50 items; a larger count is
  // taken as 50 so that neither this copy nor the plots that walk the list
  // reach past it.
  if (list[0] < 0) return;
  const int32_t n = std::min(list[0], tolv::kPlotListSize - 1);
  std::copy(list, list + n + 1, a.plot_list.begin());
  a.plot_list[0] = n;
}

extern "C" void oktoplot(int32_t* ok) { *ok = tolv::is_fit_done(tolv::the_analysis()) ? 1 : 0; }

extern "C" void set_saveplot(int32_t* f) { tolv::the_analysis().options.discard_plots = *f != 0; }

extern "C" void setscplot(int32_t* scdev, int32_t* scconc) {
  tolv::OutputOptions& o = tolv::the_analysis().options;
  o.scaled_devs = *scdev != 0;
  o.scaled_conc = *scconc != 0;
}

extern "C" void change_var_off(int32_t* f) { tolv::the_analysis().options.var_offset = *f != 0; }

extern "C" void set_units(int32_t* u) {
  const char* unit = *u == 1 ? " (FRINGE)" : *u == 2 ? " (AU)    " : "         ";
  tolv::OutputOptions& o = tolv::the_analysis().options;
  for (int i = 1; i <= 4; ++i) o.axis_units(i).assign(unit);
}

extern "C" void tkrnd2(float* xmin, float* xmax, float* lo, float* hi, int32_t* n) {
  const tolv::AxisRange r = tolv::axis_ticks(*xmin, *xmax);
  // Rounding outwards can pass the largest 32-bit number; the ends are then
  // held at it so that the axis still brackets the data and stays drawable.
  *lo = tolv::to_plot_float(r.lo);
  *hi = tolv::to_plot_float(r.hi);
  *n = r.intervals;
}
