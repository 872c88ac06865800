/*
 * Writes a parameter header, then a block opening per data set and one line per solved position.
 * The walk drives the output through two callbacks; the point callback reads the species from the
 * model's shared working values, so it must run before another evaluation overwrites them.
 */
#include "moments/concentration_file.h"

#include "moments/moment_values.h"
#include "moments/moments_file.h"
#include "moments/point_walk.h"
#include "moments/result_file.h"
#include "moments/result_file_failure.h"
#include "moments/result_header.h"
#include "output/output_file.h"

namespace tolv {

namespace {

void write_concentration_body(Analysis& a, ResultFile& f) {
  write_result_header(
      a, f, "(/, /, \" Concentration distributions calculated from the following parameters:\")");
  f.record(
      "(\"    Position     Ctot  weight     C1        C2    \", "
      "\"    C3        C4        C5\")",
      {});

  // The weight is literal text but reads back as the third number, making c1 the fourth; a line
  // spans 2 + 10 + 16 + 5 + 5 * 13 = 98 columns.
  static const RecordLayout point_line("(2X, F10.5, 1P, E16.8, \" 1.0 \", 5(1P, E13.5))");
  const Stoichiometries n = stoichiometries(a.params.param_values);
  walk_solved_points(
      a, [&](int set) { write_block_opening(a, f, set, " corresponding to the input file: "); },
      [&](double xi) {
        const auto& c = a.model.species_conc;
        const SpeciesSums s = species_sums(c, n);
        const FormatItem items[] = {xi, s.C, c(1), c(2), c(3), c(4), c(5)};
        f.record(point_line, items);
      });
}

}  // namespace

int32_t write_concentration_file(Analysis& a, const FileName& name) {
  OutputFile out(a);
  ResultFile f(name.trimmed());
  if (!f.is_open()) {
    report_result_file_not_created(a, name);
    return kResultFileFailed;
  }
  write_concentration_body(a, f);
  // A file that opened can still fail here, so success is returned only after this check.
  if (!f.finish()) {
    report_result_file_not_written(a, name);
    return kResultFileFailed;
  }
  return kResultsWritten;
}

}  // namespace tolv
