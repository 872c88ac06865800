/*
 * Prepares the engine once per process, inside the initializer of a function-local static.
 */
#include "engine_session.h"

#include "fuzz_input.h"

namespace tolv::fuzz {

void start_engine() {
  static const bool started = [] {
    scratch_folder(true);
    init_iount();
    FileName out("/dev/null");
    init_namwr(out.chars.data());
    return true;
  }();
  (void)started;
}

}  // namespace tolv::fuzz
