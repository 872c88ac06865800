// The program's shared state: the master copies of every loaded point, the
// per-data-set tables, the parameter vectors, the fit options and the
// settings values.  State that only one part of the program reads and writes
// is kept by that part: the plot palette and options (plots/plot_state.h),
// the point editor's (datasets/editor_state.h) and the saved parameter sets
// (datasets/saved_sets_state.h).
//
// There is exactly one store, `Module1`, fetched with the_store(); every
// window and command reads and writes it directly on the one user-interface
// thread.  Each table keeps the index range its users count by (see
// BoundedTable): points 1..102400, loaded data sets 1..50, file-name and
// factor slots from 0, parameter slots 0..399.  Numbers and tables go to the
// engine by address, so the tables that cross the interface are laid out
// exactly as the engine expects (data() is the first element).
//
// At program start every number is 0, every flag 0 and every text empty;
// set_builtin_defaults() (start-up) then sets the defaults and the settings
// reader overrides some of them.  Flags are -1 for true and 0 for false
// unless noted (ParamFit and CommonK are 1/0, FullErrorStats 1 for YES).
#pragma once

#include <array>
#include <cstdint>

#include <QString>

#include "common/bounded_table.h"
#include "common/param_layout.h"
#include "tolvcalc.h"  // DataPoint and the sizes of the engine's tables

namespace tolv::front {

inline constexpr int kPointRecords = TOLV_MAX_POINTS;  // 102400
inline constexpr int kPointLimit = TOLV_POINT_LIMIT;   // 102399: the engine keeps the last record
inline constexpr int kMaxSets = TOLV_MAX_DS;           // 50
inline constexpr int kFactorSlots = TOLV_SET_TABLE;    // 99
inline constexpr int kNameLength = TOLV_NAME_LEN;      // 127

// The three planes of 400 slots each (values, lower and upper confidence
// limits), stored plane after plane as the engine takes them.
struct ParamVector {
  enum Plane { kValue = 0, kLower = 1, kUpper = 2 };
  std::array<double, 3 * kParamSlots> items{};

  double& operator()(int slot, int plane = kValue);
  double operator()(int slot, int plane = kValue) const;
  double* data() { return items.data(); }
  const double* data() const { return items.data(); }
};

// The one buffer through which every file name goes to the engine: 127
// single-byte characters, blank-padded, no terminator.
struct EngineNameField {
  std::array<char, kNameLength> chars{};
  char* data() { return chars.data(); }
};

struct Module1 {
  // ---- Point tables -------------------------------------------------------
  // Every loaded point, data set after data set in loaded order; the points of
  // loaded data set s follow those of the sets before it (PointsInSet).
  BoundedTable<DataPoint, 1, kPointRecords> AllPoints;
  int32_t NumPoints = 0;
  // The active points handed to the engine (setup_data).
  BoundedTable<DataPoint, 1, kPointRecords> FitPoints;
  int32_t NumFitPoints = 0;
  // While files are read: each point's loaded data-set number (engine-written);
  // after an active build: entries 1..NumFitPoints hold the active position.
  BoundedTable<int32_t, 1, kPointRecords> FitPointSet;

  // ---- Per loaded data set (s = 1..50; "slot" = s - 1) --------------------
  int32_t NumDataSets = 0;
  BoundedTable<QString, 0, kMaxSets> FileNames;  // slot 50 is spare
  // 32-bit, so a data set is not limited to the 32767 points of a 16-bit count.
  BoundedTable<int32_t, 1, kMaxSets> PointsInSet;
  BoundedTable<int32_t, 1, kMaxSets> RangeFirst;
  BoundedTable<int32_t, 1, kMaxSets> RangeLast;
  BoundedTable<double, 1, kMaxSets> XiLow;
  BoundedTable<double, 1, kMaxSets> XiHigh;
  BoundedTable<int16_t, 1, kMaxSets> DataSetActive;  // -1 active, 0 not
  BoundedTable<double, 0, kFactorSlots - 1> SpeedFactor;
  BoundedTable<double, 0, kFactorSlots - 1> ConcFactor;

  // ---- Per active data set (a = 1-based active position) -----------------
  int32_t NumActiveSets = 0;
  BoundedTable<int32_t, 1, kMaxSets> ActiveSetOrigin;  // loaded set of active set a
  BoundedTable<double, 0, kFactorSlots - 1> SpeedFactorAct;
  BoundedTable<double, 0, kFactorSlots - 1> ConcFactorAct;

  // ---- Parameters ---------------------------------------------------------
  // The program's limits from the settings file.  The parameter vectors are
  // laid out by param_layout.h, not by these.
  int32_t MaximumDS = 0;
  int32_t ParamsPerDS = 0;
  int32_t GeneralParams = 0;
  // Slot of general parameter 0 (always the engine's 300, see param_layout.h).
  int32_t FirstGeneralParam = 0;
  ParamVector Params;
  BoundedTable<int32_t, 0, kParamSlots - 1> ParamFit;  // 1 fitted, 0 fixed
  // Ln Kp common (non-zero) or separate; indices 2..5 go to the engine as its
  // four flags (data() is index 2).
  BoundedTable<int32_t, 2, 11> CommonK;
  BoundedTable<QString, 0, kParamSlots - 1> ParamNames;  // at most 10 characters
  BoundedTable<QString, 0, 12> DSLabel;                  // 12 characters
  BoundedTable<QString, 0, 12> GenLabel;

  // ---- Fit options and state ----------------------------------------------
  double ConfidenceLevel = 0;  // percent: 67, 95 or 99
  double DeltaVariance = 0;    // convergence criterion
  int32_t ErrorStatsMode = 0;  // 1 or 2
  int16_t FullErrorStats = 0;  // 1: last answer YES
  int16_t FitInitDone = 0;
  int16_t FactorsChanged = 0;
  int32_t OkToPlot = 0;
  double LowerLimit = 0;  // global limits on the scaled, offset-corrected concentration
  double UpperLimit = 0;
  int32_t One = 0;   // fixed values handed to the engine by address
  int32_t Zero = 0;
  int32_t ReadSetNumber = 0;  // data-set number handed to the reader
  bool FullOutputSwitch = false;  // the command line was "F"

  // The plot units the units dialog chose, shown in the plots' axis titles.
  QString UnitsLabel;

  // ---- The output-file viewer ---------------------------------------------

  // ---- Files, names and settings values -----------------------------------
  QString OutFileName;   // path of the output (log) file
  QString OutFileTitle;  // its name without the folder
  QString WorkDir;       // the working directory, ending in the folder separator
  EngineNameField EngineFileName;
  QString ProgramTitle;  // 16 characters, blank-padded
  QString RevisionText;
  QString FontName;      // at most 35 characters
  int16_t FontSize = 0;
  int16_t FontBold = 0;
  int16_t FontItalic = 0;
  int16_t FontUnderline = 0;
  int16_t FontStrike = 0;
  int32_t ParamWindowTop = 0;  // twips
  int32_t ParamWindowLeft = 0;
  int32_t ParamWindowHeight = 0;
  int32_t ParamWindowWidth = 0;
  int32_t FitWindowTop = 0;
  int32_t FitWindowLeft = 0;
  int32_t FitWindowHeight = 0;
  int32_t FitWindowWidth = 0;
  int16_t PrintersPresent = 0;
  QString DefaultPrinterName;
};

// The one store of the program.
Module1& the_store();

// Clears the store to its program-start state (every number 0, every text
// empty).  Tests use it to start from a fresh program.
void reset_store();

// Points of loaded data set S lie at records first_record(S) + 1 ..
// first_record(S) + PointsInSet(S) of AllPoints.
int32_t first_record(const Module1& m, int set);

// Fills the entries of loaded data set S, whose points were just read into
// records FIRST + 1 .. NumPoints: its point count, its XI bounds, all its
// points in range, and the set active.
void record_read_set(Module1& m, int set, int32_t first);

// Stores NAME, trimmed of blanks at both ends, into EngineFileName as the
// engine's single-byte field (blank-padded).  Returns false, leaving the
// field blank, when the name's bytes do not fit the field: a name cut to 127
// bytes could name another file.
bool store_engine_file_name(Module1& m, const QString& name);

// The bytes of NAME as the engine and the file system see them.
QByteArray engine_bytes(const QString& name);

// Whether NAME, trimmed, fits the engine's 127-byte name field.
bool fits_name_field(const QString& name);

// Whether NAME has no blank at either end.  The engine and every writer
// trim names, so a name with a blank at an end would reach another file.
bool keeps_its_ends(const QString& name);

// A text of N characters: padded with blanks on the right, cut at N.
QString fixed_text(const QString& s, int n);

}  // namespace tolv::front
