// What only the point editor reads and writes: the data set being edited,
// the copy of its points being edited, how the last edit ended and whether
// the cursor's position is shown.
//
// There is one EditorState, fetched with the_editor_state(); at program start
// every number is 0, then the start-up defaults fill it.
#pragma once

#include <cstdint>

#include "datasets/point_edit.h"

namespace tolv::front {

struct EditorState {
  int32_t EditDataSet = 0;  // loaded data set in the editor
  int32_t DataSetRank = 0;  // its active position
  int16_t EditShowXY = 0;   // -1: the cursor's X and Y are shown
  EditTables Edit;          // the copy the editor works on
  int16_t EditAccepted = 0; // -1: left with "Exit and update data set"
};

// The one editor state of the program.
EditorState& the_editor_state();

// Clears it to its program-start state (tests start a fresh program).
void reset_editor_state();

}  // namespace tolv::front
