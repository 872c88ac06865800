// Data-file reading export.
#include "tolvcalc.h"

#include "reader/data_file_reader.h"
#include "state/analysis.h"

extern "C" void getdatar(DataPoint pt[TOLV_MAX_POINTS], int32_t ids[TOLV_MAX_POINTS], int32_t* npts,
                         int32_t* ds, char fname[TOLV_NAME_LEN]) {
  // Points and set numbers go into the caller's arrays, which must each hold TOLV_MAX_POINTS
  // entries.
  tolv::read_data_file(tolv::the_analysis(), pt, ids, *npts, *ds, fname);
}
