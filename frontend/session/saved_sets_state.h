// The saved parameter sets ("Save Parameters", "Restore Parameters"): up to
// 40 sets of 800 numbers, each with its comment, and the state of a restore.
//
// There is one SavedSetsState, fetched with the_saved_sets(); at program
// start every number is 0 and every comment empty, then the start-up
// defaults fill it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "common/bounded_table.h"

namespace tolv::front {

inline constexpr int kSavedSetRows = 800;
inline constexpr int kSavedSetColumns = 40;

// A loaded data set that was active when an entry was saved: its number
// and its file, so a restore finds it again (or knows it is gone).
struct SavedSetOrigin {
  int32_t loaded_set = 0;
  QString file_name;
  bool operator==(const SavedSetOrigin&) const = default;
};

struct SavedSetsState {
  std::array<std::array<double, kSavedSetColumns>, kSavedSetRows> SavedParamSets{};
  BoundedTable<QString, 0, kSavedSetColumns - 1> SavedSetComment;  // 80 characters
  int16_t LastSavedSet = 0;
  int16_t RestoreMode = 0;
  int16_t RestoreAccepted = 0;
  // The active data sets of each entry, by active position.
  std::array<std::vector<SavedSetOrigin>, kSavedSetColumns> SavedSetOrigins;
};

// The one set of saved parameter sets of the program.
SavedSetsState& the_saved_sets();

// Clears it to its program-start state (tests start a fresh program).
void reset_saved_sets();

}  // namespace tolv::front
