// The fit entry of the C interface.
#include "tolvcalc.h"

#include "fit/deviation_file.h"
#include "fit/fit_entry.h"
#include "state/analysis.h"

extern "C" {

TOLV_EXPORT void setfit(double* prob, double* dvar, int32_t* /*idum*/, int32_t* first,
                        int32_t* errbars, int32_t* interrupted) {
  tolv::Analysis& a = tolv::the_analysis();
  tolv::mark_deviation_tables(a);
  *interrupted = tolv::run_setfit(a, *prob, *dvar, *first != 0, *errbars != 0);
  tolv::check_deviation_tables(a);
}

}  // extern "C"
