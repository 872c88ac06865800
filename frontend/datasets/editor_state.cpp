/*
 * Holds the single EditorState, built on first use; a reset assigns over it, so references already
 * handed out stay valid.
 */
#include "datasets/editor_state.h"

namespace tolv::front {

namespace {

EditorState& holder() {
  static EditorState state;
  return state;
}

}  // namespace

EditorState& the_editor_state() { return holder(); }

void reset_editor_state() { holder() = EditorState{}; }

}  // namespace tolv::front
