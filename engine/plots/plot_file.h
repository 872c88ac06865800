// The plot file: the one text file through which every plot goes from the
// engine to the program's plot window.  Four title records, a count record
// and one record per point (x, y, z = 0, code), each line ending in CR LF.
//
// Record 1 carries the discard mark "!" in column 81 when plot files are to
// be discarded; record 2 carries the time stamp in columns 81-102.  The graph
// writer (moment and species graphs) replaces a plot file left behind; the
// fit-plot writer refuses to, because that file has not been shown yet.
#pragma once

#include <cstdint>
#include <string_view>

#include "plots/plot_buffers.h"
#include "state/analysis.h"

namespace tolv {

// The length of TITLE without its trailing blanks (0 for an all-blank title).
int32_t title_length(std::string_view title);

// Writes the moment or species graph held in plot_block (its curves of two
// points or more, in plot-list order, and the zero line when asked for).
// False, with the failure reported and no plot file left, when the file
// could not be opened or written whole.
bool write_plot_file(Analysis& a);

// Writes the data, deviation or fitted-curve plot gathered in FP (see
// gather_fit_plot in fit_plots.h).  A plot file that cannot be written whole
// is removed and reported.
void write_fit_plot(Analysis& a, const FitPlotBuffer& fp);

}  // namespace tolv
