// The moment and species graph readers over any moments or concentration
// file: any type, zero line and MW switch, plot list and data set.  Each
// call either writes a well-formed plot file or reports, never reading or
// writing outside its curves.
// Input: a selector byte (moment or species graph, zero line, MW), the type,
// the data set, a plot-list count and its items, then the file's content.
#include <cstdio>
#include <cstdlib>

#include "engine_session.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolv::fuzz;
  start_engine();
  Input in(data, size);
  const uint8_t selector = in.byte();
  int32_t type = 1 + in.byte() % 12;  // one beyond the types, to see it refused
  int32_t ds = 1 + in.byte() % 51;
  int32_t zero = selector & 2;
  int32_t mw = selector & 4;
  int32_t list[TOLV_PLOT_LIST] = {};
  list[0] = in.byte() % 8;
  for (int i = 1; i <= list[0]; ++i) list[i] = 1 + in.byte() % 51;
  put_plotlist(list);
  const std::string path = scratch_folder() + "/graph.tmp";
  write_file(path, in.rest());
  FileName name(path);

  int32_t result = -7;
  if (selector & 1)
    con_graph(&ds, &type, &zero, &mw, &result, name.chars.data());
  else
    mom_graph(&type, &zero, &mw, &result, name.chars.data());
  if (result != 0 && result != 1) std::abort();
  // The next graph replaces the plot file; a fit plot would refuse to.
  std::remove("PLOT.DAT");
  return 0;
}
