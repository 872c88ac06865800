#include "setup/analysis_start.h"

#include "format/record_format.h"
#include "output/output_file.h"
#include "output/run_header.h"
#include "setup/model_banner.h"
#include "setup/parameter_existence.h"

namespace tolv {

namespace {

void plot_all_data_sets(Analysis& a) {
  a.plot_list[0] = kMaxDataSets;
  for (int i = 1; i <= kMaxDataSets; ++i) a.plot_list[static_cast<std::size_t>(i)] = i;
}

}  // namespace

void parvex4_5(Analysis& a) {
  a.points.fit_first_point = 1;
  a.points.fit_last_point = a.points.npts;
  a.points.fit_npts = a.points.npts;
  write_out_header(a);
  set_ixfer(a);
  write_model_banner(a);
  plot_all_data_sets(a);
  a.params.vary_flags.fill(0);
}

void select_k(Analysis& a, const int32_t flags[4]) {
  {
    OutputFile out(a);
    // Switching a constant between common and separate changes which slots
    // exist, so no earlier fit choice can stand.
    a.params.vary_flags.fill(0);
    for (int m = 1; m <= 4; ++m) {
      a.params.same_k(m) = flags[m - 1] != 0;
      out.record("(1X, \"same_k\", I1, 6X, L1)", {m + 1, Logical{a.params.same_k(m)}});
    }
  }
  set_ixfer(a);
}

}  // namespace tolv
