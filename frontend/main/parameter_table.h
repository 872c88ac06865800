// The parameter table of the main window: the grid's view of the parameter
// vectors (Params, ParamFit) and the common-K flags.
//
// Two index spaces meet here.  The grid is indexed by loaded data set: the
// cell of loaded set s in column p is k = (s - 1) + p * MaximumDS, the
// general parameter g is k = MaximumDS * ParamsPerDS + g.  The vectors are
// indexed by active position in the engine's layout (param_layout.h).  A
// common association constant is one value, kept in the slot of active
// position 1 and shown in the row of loaded set 1, whether or not that set
// is active; the column's other cells are hidden and hold a copy of its text.
//
// The grid's text is the master copy of the start values between fits:
// nothing reaches the vectors and the engine until Read_paramtbl runs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace tolv::front {

struct Module1;

// The grid's controls by cell index; cells that do not exist (rows of data
// sets not loaded) are null.
struct GridCells {
  int maximum_ds = 0;
  int params_per_ds = 0;
  int general_params = 0;
  std::vector<QCheckBox*> PFit;
  std::vector<QLineEdit*> Param;

  void size_for(int maximum_ds, int params_per_ds, int general_params);
  int cell(int loaded_set, int column) const { return (loaded_set - 1) + column * maximum_ds; }
  int first_general_cell() const { return maximum_ds * params_per_ds; }
  int general_cell(int g) const { return first_general_cell() + g; }
  QCheckBox* fit_box(int k) const;
  QLineEdit* value_box(int k) const;
};

// Columns of the grid that have a slot in the engine's vectors.
int engine_columns(const Module1& m);
// General parameters that have a slot in the engine's vectors.
int engine_general_params(const Module1& m);
// Whether column P is a common association constant.
bool is_common_column(const Module1& m, int p);

// Fills every active cell, the common-K cells and the general row from the
// engine (get_params), after letting pending messages run 50 times.
void Setup_paramtbl(Module1& m, GridCells& cells, QWidget* message_parent);

// One cell of the table as read: the slot it fills, its value and its fit
// flag (1 fitted, 0 fixed).
struct ParamReading {
  int slot = 0;
  double value = 0;
  int fit = 0;
};

// The table as read: every cell's reading, or the slot of the first cell
// that does not read as a number (its message is refusal_message).
struct ParamTableRead {
  std::vector<ParamReading> readings;
  std::optional<int> refused_slot;
  bool ok() const { return !refused_slot.has_value(); }
};

// Reads and tests every cell of the table; stores nothing, shows nothing
// and sends nothing.
ParamTableRead read_param_table(const Module1& m, const GridCells& cells);

// Stores a table read without refusal into Params (plane 0) and ParamFit
// (the fit flags of inactive data sets and of hidden common-K rows end at 0)
// and copies each common cell into the rows that hide it.  Sends nothing.
void commit_param_table(Module1& m, GridCells& cells, const ParamTableRead& read);

// The fit command's read: read_param_table, then commit_param_table and
// set_params.  Returns 0, or -1 after showing the refusal of a cell that
// does not read as a number; every cell is tested before anything is
// stored, so after a refusal the vectors, the fit flags, the grid and the
// engine are exactly as they were.
int16_t Read_paramtbl(Module1& m, GridCells& cells, QWidget* message_parent);

// Shows a common association constant as the single cell of loaded set 1.
void Hide_params(Module1& m, GridCells& cells);

// Ticks DeltaY and Ln A of every active loaded set and sigma; unticks
// nothing and tells the engine nothing.
void check_the_usual(Module1& m, GridCells& cells);

// The message of a refused cell and of a fault met while filling.
QString refusal_message(const Module1& m, int slot);

// The grid's cells are indexed by loaded data set: the rows after the
// removed row R move up one row, each keeping its text, tick and enabled
// state (the rows of inactive sets are not refilled from the engine).
// COUNT is the number of rows before the removal.
void shift_grid_rows_up(GridCells& cells, int r, int count, int columns);

}  // namespace tolv::front
