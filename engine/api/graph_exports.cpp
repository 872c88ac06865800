// Moment and species graphs, read back from the moments and concentration
// files and written as the plot file.
#include "graphs/con_graph_entry.h"
#include "graphs/mom_graph_entry.h"
#include "state/analysis.h"
#include "tolvcalc.h"

extern "C" {

TOLV_EXPORT void mom_graph(int32_t* type, int32_t* zero, int32_t* mw, int32_t* result,
                           char fname[TOLV_NAME_LEN]) {
  tolv::FileName name;
  name.copy_from(fname);
  *result = tolv::mom_graph_entry(tolv::the_analysis(), *type, *zero != 0, *mw != 0, name);
}

TOLV_EXPORT void con_graph(int32_t* ds, int32_t* type, int32_t* zero, int32_t* mw, int32_t* result,
                           char fname[TOLV_NAME_LEN]) {
  tolv::FileName name;
  name.copy_from(fname);
  *result = tolv::con_graph_entry(tolv::the_analysis(), *ds, *type, *zero != 0, *mw != 0, name);
}

}  // extern "C"
