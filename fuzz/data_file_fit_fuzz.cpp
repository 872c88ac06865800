// The slower target: a data file read through getdatar and then fitted, as
// the program runs a first fit: analysis start, hand-over, reference
// positions, a fit of the baseline, amplitude and sigma, moments and a
// concentration file.  Whatever the points, the fit ends and gives finite
// or reported results, never a crash.
// Input: a flags byte (fit Ln K2 too, confidence limits), then the file.
#include <cstdlib>
#include <vector>

#include "engine_session.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolv::fuzz;
  start_engine();
  static PointTables t;
  Input in(data, size);
  const uint8_t flags = in.byte();
  const std::string path = scratch_folder() + "/scan.dat";
  write_file(path, in.rest());
  FileName name(path);

  int32_t npts = 0, ds = 1;
  getdatar(t.points.data(), t.sets.data(), &npts, &ds, name.chars.data());
  parvex4_5();
  int32_t nds = 1, orig[1] = {1};
  setup_data(t.points.data(), t.sets.data(), &npts, &nds, orig);
  check_init();

  std::vector<double> pv(3 * TOLV_SLOTS, 0.0);
  std::vector<int32_t> vary(TOLV_SLOTS, 0);
  int32_t samek[4];
  get_params(pv.data(), vary.data(), samek);
  vary[0] = vary[50] = vary[300] = 1;  // DeltaY, Ln A and sigma of the set
  pv[300] = 0.7;
  if (flags & 1) {
    vary[100] = 1;
    pv[100] = 0.3;
  }
  set_params(pv.data(), vary.data(), samek);

  double prob = 95.0, dvar = 1e-6;
  int32_t idum = 1, first = 1, errbars = (flags & 2) ? 1 : 0, interrupted = 0;
  setfit(&prob, &dvar, &idum, &first, &errbars, &interrupted);

  int32_t result = 0;
  for (int32_t flag : {1, 0}) {
    FileName file(scratch_folder() + (flag ? "/mom.tmp" : "/con.tmp"));
    moments(&flag, &result, file.chars.data());
  }
  return 0;
}
