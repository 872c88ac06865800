// Reading one data file into the caller's point table as one data set.
//
// The points are appended to the caller's tables, the engine keeps a copy of
// the whole tables afterwards, and each file is summed up in the output file
// and the fit log.  A file that cannot be opened is reported and changes
// nothing but the NUL clean-up of its name.
#pragma once

#include <cstdint>

#include "state/analysis.h"

namespace tolv {

// FIELD is a caller's blank-padded 127-character name.  Names handed over
// from other languages can end in NUL characters; up to three of them at
// the end of the text are turned into blanks.
void clean_trailing_nuls(char* field);

// Where a data file's first value is a radius in cm (strictly between 5 and 8)
// it becomes XI = r^2 / 2; anything else already is XI.
double xi_of(double first_value);

// Appends the points of file FNAME as data set DS after record NPTS of PT and
// IDS, raising NPTS by one for each point taken, then copies both tables
// whole into the analysis.
void read_data_file(Analysis& a, DataPoint* pt, int32_t* ids, int32_t& npts, int32_t ds, char* fname);

}  // namespace tolv
