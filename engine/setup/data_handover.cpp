/*
 * Takes over a new working table of points and brings the state derived from it into line. The
 * counts are cut to the table sizes first, because the naming, reference-position and slot steps
 * that follow loop over the stored counts, not the arguments. File names are looked up through
 * origds among the names kept per loaded set.
 */
#include "setup/data_handover.h"

#include <array>
#include <string>

#include "output/fit_log.h"
#include "output/output_file.h"
#include "setup/parameter_existence.h"
#include "setup/reference_positions.h"

namespace tolv {

namespace {

FileName loaded_file_name(const Analysis& a, int32_t loaded_set) {
  if (loaded_set < 1 || loaded_set > kSetTable) return FileName();
  return a.files.orig_file_names(loaded_set);
}

void name_working_sets(Analysis& a, OutputFile& out, const int32_t* origds) {
  static const RecordLayout layout("(\"Orig.DS#\", I2, \" => DS#(\", I2, \") :: \", A)");
  const std::string_view heading = "The Following Files Are Now Being Used";
  out.record("(1X, A, /)", {heading});
  lb_print(a, heading);
  lb_print(a, "");
  for (int k = 1; k <= a.files.nds; ++k) {
    // With origds {3, 1}, working set 1 takes the name of loaded file 3 and set 2 that of file 1.
    a.files.data_file_names(k) = loaded_file_name(a, origds[k - 1]);
    const std::array<FormatItem, 3> items{origds[k - 1], k, a.files.data_file_names(k).trimmed()};
    std::string line = layout.format(items);
    line.erase(line.find_last_not_of(' ') + 1);
    out.record("(1X, A)", {line});
    lb_print(a, line);
  }
  lb_print(a, "");
  out.record("(1X)", {});
}

}  // namespace

void setup_data(Analysis& a, const DataPoint* pt, const int32_t* ids, int32_t npts, int32_t nds,
                const int32_t* origds) {
  a.points.point_set.copy_from(ids);
  a.points.point_data.copy_from(pt);
  a.files.nds = sets_in_layout(nds);
  a.points.npts = points_in_table(npts);
  a.points.fit_npts = a.points.npts;
  a.points.fit_first_point = 1;
  a.points.fit_last_point = a.points.npts;
  {
    OutputFile out(a);
    name_working_sets(a, out, origds);
    apply_reference_positions(a);
    log_reference_positions(a, out);
    out.record("(1X)", {});
    out.record("(1X, A, I4)", {"Npts = ", a.points.npts});
  }
  // The block above ends first, so its output file is closed before set_ixfer opens its own.
  set_ixfer(a);
}

}  // namespace tolv
