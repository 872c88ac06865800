// Saved parameter sets: the current parameter values put aside in memory
// under a comment, and brought back later ("Save Parameters", "Restore
// Parameters").  This is the table's logic; the dialog is save_fit_dialog.h.
//
// Entry e is column e of SavedParamSets.  With n = FirstGeneralParam +
// GeneralParams its rows hold the values of slots 0 .. n - 1, then the
// active sets' speed factors (n ..), their concentration factors
// (n + MaximumDS ..) and the common-K flags (row n + 2 MaximumDS + p for
// column p); with the sizes 50, 6, 6: values 0..305, speed factors 306..355,
// concentration factors 356..405, common-K flags 408..411.
#pragma once

#include <QString>
#include <QStringList>

namespace tolv::front {

struct Module1;
struct ParamVector;

inline constexpr int kMostSavedSets = 39;
inline constexpr int kSavedCommentLength = 80;

int saved_values_rows(const Module1& m);
int saved_speed_row(const Module1& m, int slot);
int saved_conc_row(const Module1& m, int slot);
int saved_common_k_row(const Module1& m, int p);

// Whether another entry may be saved (39 at most).
bool may_save_another_entry();

// " 1: " and the 80-character comment of entry E (0-based).
QString saved_entry_line(int e);
// The dialog's list: one line per entry.
QStringList saved_entry_lines();

// Saves VALUES (plane 0), the active sets' factors and the common-K flags
// of M under COMMENT (cut or padded to 80 characters) as the next entry,
// and notes it in the output file.  Returns the entry's index.
int save_parameter_entry(const Module1& m, const ParamVector& values, const QString& comment);

struct RestoredEntry {
  bool active_sets_differ = false;  // the active data sets are not those of the entry
  bool factors_changed = false;     // a loaded data set took other factors
};

// Puts entry E back into M: the values into the slots they were saved
// from, the common-K flags, and the factors into the loaded data sets that
// were active at saving (those still loaded), then the active tables'
// copies.  Notes it in the output file.  The engine is not told.
RestoredEntry restore_parameter_entry(Module1& m, int e);

}  // namespace tolv::front
