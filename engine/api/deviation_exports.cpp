// The deviations switch of the C interface.
#include "tolvcalc.h"

#include "fit/deviation_file.h"
#include "state/analysis.h"

extern "C" {

void save_dev(int32_t* f, char name[TOLV_NAME_LEN]) {
  tolv::Analysis& a = tolv::the_analysis();
  tolv::FileName dev_name;
  dev_name.copy_from(name);
  if (*f != 0)
    tolv::start_saving_deviations(a, dev_name);
  else {
    a.deviation.dev_name = dev_name;
    tolv::stop_saving_deviations(a);
  }
}

}  // extern "C"
