// What only the point editor reads and writes: the data set being edited and
// whether the cursor's position is shown.  The editor's own tables join it
// here.
//
// There is one EditorState, fetched with the_editor_state(); at program start
// every number is 0, then the start-up defaults fill it.
#pragma once

#include <cstdint>

namespace tolv::front {

struct EditorState {
  int32_t EditDataSet = 0;  // loaded data set in the editor
  int32_t DataSetRank = 0;
  int16_t EditShowXY = 0;   // -1: the cursor's X and Y are shown
};

// The one editor state of the program.
EditorState& the_editor_state();

// Clears it to its program-start state (tests start a fresh program).
void reset_editor_state();

}  // namespace tolv::front
