#include "state/analysis.h"

namespace tolv {

Analysis& the_analysis() {
  // Static storage, zero or blank at load, as the interface promises before
  // init_iount sets the defaults.
  static Analysis analysis;
  return analysis;
}

}  // namespace tolv
