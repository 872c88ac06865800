// Main titles of the moment and species graphs: the output file they belong
// to and what they show, as far as the 90-character title has room.
#pragma once

#include "plots/plot_buffers.h"
#include "state/analysis.h"

namespace tolv {

// "Outfile: " NAME " for Data Sets:" and the plot list's data sets, each as
// I3 and ",", while the title is shorter than 59 characters.
GraphTitle moment_graph_title(const Analysis& a);

// " Outfile: " NAME " For Data Set:", DS (when there is room), "  Species #"
// and the plot list's species, each as I3 and ",".
GraphTitle species_graph_title(const Analysis& a, int ds);

// A 90-character subtitle: TEXT in a 50-character field, then 40 blanks.
GraphTitle graph_subtitle(std::string_view text);

}  // namespace tolv
