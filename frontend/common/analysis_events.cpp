/*
 * Sends each announcement as a signal of one shared object, created on first use, so senders and
 * listeners need not know each other.
 */
#include "common/analysis_events.h"

#include <cstdint>

#include "common/engine_library.h"

namespace tolv::front {

AnalysisEvents& analysis_events() {
  static AnalysisEvents events;
  return events;
}

void announce_points_changed() {
  int32_t zero = 0;
  // The engine is told before the signal goes out, so directly connected listeners run after its
  // state has changed.
  engine::set_isrms(&zero);
  emit analysis_events().fit_out_of_date();
}

void announce_fit_results_stale() { emit analysis_events().fit_out_of_date(); }

void announce_fit_done(bool completed) { emit analysis_events().fit_done(completed); }

void announce_factors_changed() { emit analysis_events().factors_changed(); }

void announce_output_file_changed() { emit analysis_events().output_file_changed(); }

void announce_main_window_loading() { emit analysis_events().main_window_loading(); }

}  // namespace tolv::front
