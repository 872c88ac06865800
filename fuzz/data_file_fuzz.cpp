// The data-file reader alone, through getdatar as the program calls it: any
// file content, any point count already in the table, any set number.  The
// points taken stay inside the table and obey the reader's rules.
// Input: a flags byte (full output), a byte choosing the count already in
// the table, a set-number byte, then the file's content.
#include <cmath>
#include <cstdlib>

#include "engine_session.h"
#include "fuzz_input.h"

namespace {

constexpr int32_t kPointLimit = TOLV_MAX_POINTS - 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolv::fuzz;
  start_engine();
  static PointTables t;
  Input in(data, size);
  int32_t full = in.byte() & 1;
  set_fflag(&full);
  static constexpr int32_t kStarts[] = {0, 0, 0, 1, 100, kPointLimit - 5, kPointLimit - 1, kPointLimit};
  int32_t npts = kStarts[in.byte() % 8];
  int32_t ds = 1 + in.byte() % 50;
  const std::string path = scratch_folder() + "/scan.dat";
  write_file(path, in.rest());
  FileName name(path);

  const int32_t before = npts;
  getdatar(t.points.data(), t.sets.data(), &npts, &ds, name.chars.data());
  if (npts < before || npts > kPointLimit) std::abort();
  for (int32_t i = before; i < npts; ++i) {
    const DataPoint& p = t.points[static_cast<size_t>(i)];
    if (!(p.Xi > 0.0) || p.Weight != 1.0 || t.sets[static_cast<size_t>(i)] != ds) std::abort();
  }
  return 0;
}
