// The parameter table as the commands outside the main window use it: its
// values, its refill from the store, and the few grid changes that follow a
// change of the data sets.  The main window implements it; the commands
// reach it through their CommandContext.
#pragma once

#include <cstdint>
#include <optional>

#include "common/data_store.h"

namespace tolv::front {

class ParamTable {
 public:
  virtual ~ParamTable() = default;

  // Fills the grid from the store's values, limits and flags.
  virtual void refill() = 0;
  // Reads and checks every cell into the store; non-zero after a refusal,
  // whose message has been shown.
  virtual int16_t read() = 0;
  // Whether any parameter in use is ticked for fitting.
  virtual bool has_ticked_fit_box() const = 0;
  // Hides the cells of parameters the model does not have.
  virtual void hide_unused() = 0;
  // Params with plane 0 taken from the table, without storing or sending
  // anything, or nothing after the refusal of a cell that does not read as
  // a number.  A cell that still shows its stored value keeps that value's
  // full precision.
  virtual std::optional<ParamVector> values() = 0;

  // The cells of each data set follow its active flag; the common constants'
  // cells in row 1 stay enabled and shown.
  virtual void show_active_rows() = 0;
  // Each active set's cells that show another value than their slot are
  // taken into the slot; whether a slot changed.
  virtual bool take_shown_values_into_slots() = 0;

  // The grid's row of a data set just added as the last loaded set, or the
  // last row dropped after one was removed.
  virtual void add_row() = 0;
  virtual void remove_last_row() = 0;
  // The grid's cells are indexed by loaded data set: the rows after the
  // removed row R move up one row, each keeping its text, tick and enabled
  // state (the rows of inactive sets are not refilled from the engine).
  // COUNT is the number of rows before the removal.
  virtual void shift_rows_up(int r, int count) = 0;
  // The whole grid laid out anew in the current font; the first cell keeps
  // its text when its set is not active.
  virtual void relayout() = 0;
  virtual void scroll_to_origin() = 0;
  // The focus goes to sigma's fit box, then to the first enabled fit box of
  // the data-set rows, so the focus frame sits on a cell in use.
  virtual void focus_first_fit_box() = 0;
  // The settings font and window place applied once more.
  virtual void apply_settings_font() = 0;
};

}  // namespace tolv::front
