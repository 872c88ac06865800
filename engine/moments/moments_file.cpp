/*
 * Produces the moments table by walking the solved points and turning each accepted one into a
 * line of averages. The entry point holds the output file open throughout, writes the body to the
 * results file, and notes success only after finish() has confirmed it. The two callbacks of the
 * walk share the current set number and the last concentration written.
 */
#include "moments/moments_file.h"

#include <cmath>

#include "moments/moment_values.h"
#include "moments/point_walk.h"
#include "moments/result_file.h"
#include "moments/result_file_failure.h"
#include "moments/result_header.h"
#include "output/fit_log.h"
#include "output/output_file.h"
#include "output/timestamp.h"

namespace tolv {

namespace {

void write_moments_body(Analysis& a, ResultFile& f) {
  write_result_header(a, f, "(/, /, \" Moments calculated from the following parameters:\")");
  f.record("(/, /, \" Factor used to divide SIGMAs:\", 1P, E13.6)", {a.model.sig2mw});
  f.record(
      "(\" Position fringe sig_N  sig_W  sig_Z  concen   \", "
      "\"norm gradient M_N      M_W      M_Z \")",
      {});

  static const RecordLayout point_line("(1X, 1P, E11.4, 1X, 1P, E11.4, 8(1X, 1P, E10.3))");
  const Stoichiometries n = stoichiometries(a.params.param_values);
  const double sigma1 = a.params.param_values(kSlotSigma);
  const double B = a.params.param_values(kSlotB);
  int j = 0;
  double c_last = 0.0;

  walk_solved_points(
      a,
      [&](int set) {
        j = set;
        // Without this reset, a new set's first point could be dropped for resembling the previous
        // set's last line.
        c_last = 0.0;
        write_block_opening(a, f, set, " from input file: ");
      },
      [&](double xi) {
        const SpeciesSums s = species_sums(a.model.species_conc, n);
        // The comparison is with the last line written, not the last point seen, so slow drifts
        // still add up: after 0.5000, 0.5004 and 0.5008 are skipped and 0.5012 is written. Right
        // after a reset the step test also drops concentrations below 0.001.
        if (std::fabs(s.C - c_last) < kMomentStep || s.C < kMomentFloor) return;
        c_last = s.C;
        // GX solves only for working sets 1..50, so J indexes the set tables.
        const PointMoments m =
            point_moments(s, sigma1 * a.sets.speed_factors(j), B, mw_scale(a, j));
        // Ten items match the layout's two leading fields and eight repeated ones; C fills both
        // the fringe and the concen column.
        const FormatItem items[] = {xi,  s.C,        m.sigma_N, m.sigma_W, m.sigma_Z,
                                    s.C, m.gradient, m.M_N,     m.M_W,     m.M_Z};
        f.record(point_line, items);
      });
}

void note_moments_file(Analysis& a, OutputFile& out, const FileName& name) {
  out.free_line({" "});
  write_timestamp(a, out);
  out.free_line({" MOMENT file generated with fn:", name.trimmed()});
  lb_print(a, "");
  lb_print(a, free_form({" MOMENT file generated with fn:", name.trimmed()}));
}

}  // namespace

int32_t write_moments_file(Analysis& a, const FileName& name) {
  if (!a.sets.ref_positions_done) return kNoReferencePositions;
  OutputFile out(a);
  ResultFile f(name.trimmed());
  if (!f.is_open()) {
    report_result_file_not_created(a, name);
    return kResultFileFailed;
  }
  write_moments_body(a, f);
  // The final buffered data may fail only at the close, so success cannot be noted earlier.
  if (!f.finish()) {
    report_result_file_not_written(a, name);
    return kResultFileFailed;
  }
  note_moments_file(a, out, name);
  return kResultsWritten;
}

}  // namespace tolv
