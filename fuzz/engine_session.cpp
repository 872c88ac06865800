#include "engine_session.h"

#include <algorithm>

#include "fuzz_input.h"

namespace tolv::fuzz {

NameField name_field(const std::string& text) {
  NameField f;
  f.fill(' ');
  std::copy_n(text.begin(), std::min(text.size(), f.size()), f.begin());
  return f;
}

void start_engine() {
  static const bool started = [] {
    scratch_folder(true);
    init_iount();
    NameField out = name_field("/dev/null");
    init_namwr(out.data());
    return true;
  }();
  (void)started;
}

}  // namespace tolv::fuzz
