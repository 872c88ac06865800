// The saved parameter sets ("Save Parameters", "Restore Parameters"): up to
// 40 sets of 800 numbers, each with its comment, and the state of a restore.
//
// There is one SavedSetsState, fetched with the_saved_sets(); at program
// start every number is 0 and every comment empty, then the start-up
// defaults fill it.
#pragma once

#include <array>
#include <cstdint>

#include <QString>

#include "common/bounded_table.h"

namespace tolv::front {

inline constexpr int kSavedSetRows = 800;
inline constexpr int kSavedSetColumns = 40;

struct SavedSetsState {
  std::array<std::array<double, kSavedSetColumns>, kSavedSetRows> SavedParamSets{};
  BoundedTable<QString, 0, kSavedSetColumns - 1> SavedSetComment;  // 80 characters
  int16_t LastSavedSet = 0;
  int16_t RestoreMode = 0;
  int16_t RestoreAccepted = 0;
};

// The one set of saved parameter sets of the program.
SavedSetsState& the_saved_sets();

// Clears it to its program-start state (tests start a fresh program).
void reset_saved_sets();

}  // namespace tolv::front
