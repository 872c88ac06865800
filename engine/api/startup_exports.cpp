// Start-up and option-flag exports: thin wrappers over the one analysis.
#include <cstdio>

#include "setup/engine_defaults.h"
#include "state/analysis.h"
#include "tolvcalc.h"

using tolv::Analysis;
using tolv::the_analysis;

namespace {

// The deviations file is the one stream that may be open between calls; at
// start-up none is.
void mark_deviation_file_closed(Analysis& a) {
  a.deviation.close();
}

}  // namespace

extern "C" {

void init_iount(void) {
  Analysis& a = the_analysis();
  // The output, data and plot files are opened by name by the routines that
  // write them, so they need no identities set up here.
  tolv::set_limits(a);
  mark_deviation_file_closed(a);
  tolv::init_tables(a);
  tolv::init_params(a);
}

void init_namwr(char name[TOLV_NAME_LEN]) {
  Analysis& a = the_analysis();
  a.files.out_name.copy_from(name);
  a.output.failure_reported = false;  // a new file gets its own report
}

void init_lbhandle(int32_t* hwnd, int32_t* lines) {
  Analysis& a = the_analysis();
  a.list_box.lb_hwnd = *hwnd;
  a.list_box.lb_lines = *lines;
}

void init_model(int32_t* maxds, int32_t* maxp, int32_t* npds, int32_t* ngen) {
  Analysis& a = the_analysis();
  tolv::set_limits(a);
  *maxds = a.limits.maxds;
  *maxp = a.limits.MAXP;
  *npds = a.limits.npds;
  *ngen = a.limits.ngen;
}

void set_fflag(int32_t* f) { the_analysis().options.full_output = *f != 0; }

void set_istat(int32_t* i) { the_analysis().fit.istat = *i; }

void set_isrms(int32_t* f) { the_analysis().fit.fit_done = *f != 0; }

}  // extern "C"
