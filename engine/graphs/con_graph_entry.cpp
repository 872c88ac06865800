/*
 * Screens a species graph request, then has it drawn. The type and species numbers are checked
 * first, then a trial opening shows whether the concentration file can be read. Settings pass to
 * the drawing code through a.plots.graph_args, and its failures come back in graph_error there.
 */
#include "graphs/con_graph_entry.h"

#include <string>

#include "graphs/graph_file.h"
#include "graphs/graph_list.h"
#include "graphs/graph_types.h"
#include "graphs/concentration_graph.h"
#include "output/fit_log.h"
#include "output/output_file.h"

namespace tolv {

namespace {

// The program never asks for other types or species; anything else would
// pick columns the file does not have.  Says what is refused, if anything.
bool refuse_request(Analysis& a, int type) {
  // draw_concentration_graph dereferences the looked-up type unchecked, so an unknown one must
  // stop here.
  if (!species_graph_type(type)) {
    lb_print(a, free_form({"Species graph type ", type, " refused: the types are 1 to 8."}));
    return true;
  }
  for (int i = 1; i <= graph_list_count(a); ++i) {
    const int sp = graph_list_item(a, i);
    // Species 5 sits in column 8, the last one read from a point line; 6 would need a ninth.
    if (sp < 1 || sp > kGraphSpecies) {
      lb_print(a, free_form({"Species number ", sp, " refused: the species are 1 to 5."}));
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t con_graph_entry(Analysis& a, int ds, int type, bool zero, bool mw, const FileName& name) {
  GraphArgs& g = a.plots.graph_args;
  g.graph_error = false;
  if (refuse_request(a, type)) return kGraphFailed;
  g.conc_file = name;
  g.graph_zero = zero;
  g.graph_mw = mw;
  if (!opens_for_reading(name.trimmed())) {
    const std::string text =
        format_record("(\" ERROR in opening concentration file: \", A)", {name.trimmed()});
    g.graph_error = true;
    {
      OutputFile out(a);
      out.line(text);
    }
    lb_print(a, "");
    lb_print(a, text);
    return kGraphFailed;
  }
  draw_concentration_graph(a, type, ds);
  // Drawing returns nothing; fewer than two points, for example, shows up as graph_error.
  return g.graph_error ? kGraphFailed : kGraphWritten;
}

}  // namespace tolv
