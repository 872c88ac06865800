// The plots of the data themselves: the working points' concentrations
// against XI with the fitted curves, and the deviations of the last fit
// against XI or against the concentration.  pc_plot chooses the kind, the
// gathering below fills the fit-plot buffer, and write_fit_plot
// (plot_file.h) writes the filled buffer.
//
// The kind switches and the fitted-curve switch persist between calls: a
// concentration plot made while no fit is done still draws fitted curves from
// the current parameters when the last plot before it drew them.
#pragma once

#include <cstdint>

#include "state/analysis.h"

namespace tolv {

// KIND: 1 concentration against XI, 2 deviations against XI, 3 deviations
// against concentration, 4 the concentration plot of a data set being edited
// (comes back as 1).  DS: -1 plots the data sets of the plot list; any other
// value plots every working point as one data set, DS.
void pc_plot(Analysis& a, int32_t& kind, int32_t ds);

bool is_fit_done(const Analysis& a);

// Fills the fit-plot buffer by the kind switches: points, fitted curves
// (when CURVES and a concentration plot), scaling, titles, zero line.  False,
// with nothing written, when fewer than two points are selected.
bool gather_fit_plot(Analysis& a, bool curves);

// Appends the fitted curves of the plotted data sets, clipped to the rounded
// Y range of the data (YMIN..YMAX).
void add_fit_curves(Analysis& a, double xmin, double xmax, double ymin, double ymax);
// Fills entries N0+1..N0+NPC with the model's total concentration of data set
// SET at NPC even steps from X1 to X2.  Positions where the model gives no
// value or the curve leaves YLO..YHI become gaps.
void fill_fit_curve(Analysis& a, double ylo, double yhi, double x1, double x2, int32_t npc,
                    int32_t n0, int32_t set);
// Multiply the X (or Y) values of data set SET's entries by F and, when
// CURVES, those of the fitted curve at plot-list position POSITION.
void scale_plot_x(Analysis& a, int32_t set, int32_t position, double f, bool curves);
void scale_plot_y(Analysis& a, int32_t set, int32_t position, double f, bool curves);
// A line at Y = 0 from X1 to X2, when the buffer has room for it.
void add_zero_line(Analysis& a, double x1, double x2);

}  // namespace tolv
