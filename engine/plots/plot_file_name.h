// The plot file's name.  The engine writes "PLOT.DAT" into the current
// directory and the program reads "plot.dat" from there: both name one file,
// matched without regard to letter case.  On a file system that tells cases
// apart, every entry whose name matches that way is that one file.
#pragma once

#include <string_view>

#include "plot_file_layout.h"

namespace tolv {

inline constexpr std::string_view kPlotFileName = plot_file::kEngineName;

// NAME is the plot file's name in some letter case.
bool is_plot_file_name(std::string_view name);
// Whether the current directory holds an entry named as the plot file.
bool plot_file_exists();
// Removes every entry of the current directory named as the plot file in a
// case other than "PLOT.DAT" itself, so that one plot file remains after the
// writer has replaced it.
void remove_other_plot_file_names();

}  // namespace tolv
