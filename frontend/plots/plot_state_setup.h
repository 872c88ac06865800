// The plot state's part of the program's changes: what a new main window, a
// new fit or new factors mean for the plots.
#pragma once

namespace tolv::front {

struct Module1;
class MenuItems;

// The main window loads (its working folder is known): the plot files are
// named in it, a leftover plot file is kept as the backup, the sigma factor
// is asked again at its first use, and the plot items show the options.
void set_up_plots_for_main_window(const Module1& m, MenuItems& menus);

// The moments and species-concentration files are written anew at the next
// graph that needs them.
void forget_moments();

// The plots' option that the engine keeps (the baseline correction of
// plotted concentrations) goes to the engine after each start of its
// analysis.
void send_plot_options_to_engine();

}  // namespace tolv::front
