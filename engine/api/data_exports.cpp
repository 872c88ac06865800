// Data hand-over, reference-position and factor exports.
#include <algorithm>
#include <array>

#include "output/output_file.h"
#include "setup/data_handover.h"
#include "setup/factors.h"
#include "setup/reference_positions.h"
#include "state/analysis.h"
#include "tolvcalc.h"

using tolv::Analysis;
using tolv::the_analysis;

extern "C" {

void setup_data(DataPoint pt[TOLV_MAX_POINTS], int32_t ids[TOLV_MAX_POINTS], int32_t* npts,
                int32_t* nds, int32_t* origds) {
  tolv::setup_data(the_analysis(), pt, ids, *npts, *nds, origds);
}

void setnew_fname(int32_t* k, char name[TOLV_NAME_LEN]) {
  // A number outside the table names no data set.
  if (*k < 1 || *k > tolv::kSetTable) return;
  // The table counts data sets from 1, so *k is used without a shift.
  the_analysis().files.orig_file_names(*k).copy_from(name);
}

void check_init(void) {
  Analysis& a = the_analysis();
  // Gives set_reference_positions a place to write its records during this call.
  tolv::OutputFile out(a);
  tolv::set_reference_positions(a, out);
}

void check_data(void) {
  Analysis& a = the_analysis();
  tolv::OutputFile out(a);
  // Static, so the layout is built on the first call and reused for every later record.
  static const tolv::RecordLayout layout("(1X, I3, 1P, 7E11.3)");
  // The cap keeps the loop within the point table; a count of zero or less writes nothing.
  const int n = std::min(a.points.npts, tolv::kMaxPoints);
  for (int i = 1; i <= n; ++i) {
    const DataPoint& p = a.points.point_data(i);
    // The set number takes the I3 field and the three reals take E11.3 fields, with Xi ahead of
    // Weight, unlike the order in DataPoint.
    const std::array<tolv::FormatItem, 4> items{a.points.point_set(i), p.Conc, p.Xi, p.Weight};
    out.record(layout, items);
  }
}

void get_scfactors(double sf[TOLV_SET_TABLE], double cf[TOLV_SET_TABLE]) {
  tolv::get_scfactors(the_analysis(), sf, cf);
}

// Callers pass whole tables of 99 entries, even though an analysis holds at most 50 data sets.
void put_scfactors(double sf[TOLV_SET_TABLE], double cf[TOLV_SET_TABLE]) {
  tolv::put_scfactors(the_analysis(), sf, cf);
}

void set_lowhi(double lo[TOLV_SET_TABLE], double hi[TOLV_SET_TABLE]) {
  tolv::set_lowhi(the_analysis(), lo, hi);
}

void get_lowhi(double lo[TOLV_SET_TABLE], double hi[TOLV_SET_TABLE]) {
  tolv::get_lowhi(the_analysis(), lo, hi);
}

}  // extern "C"
