// The engine functions the main window and the fit command call, reached
// through one replaceable table so that tests can record the order of the
// calls (and forward each one to the real engine) without a second library.
#pragma once

#include <cstdint>
#include <functional>

#include "tolvcalc.h"

namespace tolv::front {

struct EngineCalls {
  std::function<void()> check_init;
  std::function<void(double*, int32_t*, int32_t*)> set_params;
  std::function<void(double*, int32_t*, int32_t*)> get_params;
  std::function<void(DataPoint*, int32_t*, int32_t*, int32_t*, int32_t*)> setup_data;
  std::function<void(double*, double*, int32_t*, int32_t*, int32_t*, int32_t*)> setfit;
  std::function<void(int32_t*)> oktoplot;
  std::function<void(int32_t*)> set_isrms;
  std::function<void(int32_t*)> set_istat;
  std::function<void(int32_t*)> set_units;
  std::function<void(int32_t*)> select_k;
  std::function<void(int32_t*)> set_saveplot;
};

// The table in use; at start every entry calls the engine library.
EngineCalls& engine_calls();
// The table that calls the engine library directly.
EngineCalls library_engine_calls();

}  // namespace tolv::front
