#include "graphs/mom_graph_entry.h"

#include <string>

#include "graphs/graph_file.h"
#include "graphs/graph_types.h"
#include "graphs/moment_graph.h"
#include "output/fit_log.h"
#include "output/output_file.h"

namespace tolv {

int32_t mom_graph_entry(Analysis& a, int type, bool zero, bool mw, const FileName& name) {
  // The program never asks for another type; anything else would pick
  // columns the file does not have.
  if (!moment_graph_type(type)) {
    lb_print(a, free_form({"Moment graph type ", type, " refused: the types are 1 to 11."}));
    return kGraphWritten;
  }
  GraphArgs& g = a.plots.graph_args;
  g.MOM_FILE = name;
  g.graph_zero = zero;
  g.graph_mw = mw;
  if (!opens_for_reading(name.trimmed())) {
    const std::string text =
        format_record("(1X, \" ERROR in opening moments/conc file: \", A)", {name.full()});
    {
      OutputFile out(a);
      out.line(text);
    }
    lb_print(a, "");
    lb_print(a, text);
    return kGraphWritten;
  }
  return draw_moment_graph(a, type) ? kGraphWritten : kGraphFailed;
}

}  // namespace tolv
