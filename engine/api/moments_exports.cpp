// Derived results: the moments and concentration files, and the divisor that
// turns sigmas into molecular weights.
#include "moments/concentration_file.h"
#include "moments/moments_file.h"
#include "moments/sig2mw.h"
#include "state/analysis.h"
#include "tolvcalc.h"

extern "C" {

TOLV_EXPORT void moments(int32_t* flag, int32_t* result, char fname[TOLV_NAME_LEN]) {
  tolv::Analysis& a = tolv::the_analysis();
  tolv::FileName name;
  name.copy_from(fname);
  *result =
      *flag != 0 ? tolv::write_moments_file(a, name) : tolv::write_concentration_file(a, name);
}

TOLV_EXPORT void set_sig2mw(double* f) { tolv::change_sig2mw(tolv::the_analysis(), *f); }

}  // extern "C"
