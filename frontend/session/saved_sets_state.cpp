#include "session/saved_sets_state.h"

#include <memory>

namespace tolv::front {

namespace {

// 800 x 40 numbers: kept on the heap rather than in the static image.
std::unique_ptr<SavedSetsState>& holder() {
  static std::unique_ptr<SavedSetsState> state = std::make_unique<SavedSetsState>();
  return state;
}

}  // namespace

SavedSetsState& the_saved_sets() { return *holder(); }

void reset_saved_sets() { holder() = std::make_unique<SavedSetsState>(); }

}  // namespace tolv::front
