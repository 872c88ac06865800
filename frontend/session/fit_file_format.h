// The fit-file: the whole state of an analysis in a private-profile (INI)
// text, so that it can be taken up again another day.  This is the codec
// alone, the state on one side and the file's sections, keys and values on
// the other; the command that saves it and the reader that restores an
// analysis from it are fit_file_writer.h and fit_file_reader.h.
//
// Sections in their order: [Creation] (never read back), [FileCount],
// [FittingModelGeneric-2] (the model sizes), [File01] .. one per loaded data
// set, [Global Limits], [Fitting Parameters] (Par001 ..), [SameKs] (K02 ..).
// Numbers always carry a point as the decimal separator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QDateTime>
#include <QString>

namespace tolv::front {

struct Module1;
struct ParamVector;

// ---- The written forms of numbers ------------------------------------------

// A factor or XI bound: the value to 15 significant digits without trailing
// zeros, plain for magnitudes from 0.0001 below 1E+15, else in exponent form
// ("1", "0.985", "1.5E-05", "1E+15").
QString decimal_text(double v);

// The lower end of a data range rounded down to five decimals and the upper
// end rounded up, so the saved range always holds the points it had.
double xi_low_bound(double xi);
double xi_high_bound(double xi);

// The number that stands at the start of TEXT (blanks before it allowed),
// with a point as the decimal separator; 0 when none does.
double leading_number(const QString& text);

// Left-out point numbers go 20 to a key, four digits each without
// separators, in an 80-character field.
inline constexpr int kLeftOutPerKey = 20;
inline constexpr int kLeftOutDigits = 4;
inline constexpr int kLargestLeftOutNumber = 9999;
inline constexpr int kLargestLeftOutKey = 999;  // the keys' numbers have three digits
// The value of the key holding NUMBERS[first .. first + 19] (or the rest).
std::string left_out_key_value(const std::vector<int32_t>& numbers, std::size_t first);
// "File01" for loaded data set S = 1.
std::string file_section(int s);
// "del_pts001" for G = 1.
std::string left_out_key(int g);
// How many keys NUMBER_DELETED numbers take.
int left_out_keys(int number_deleted);

// ---- The state a fit-file holds ----------------------------------------------

struct FitFileSet {
  QString name;  // the data file's path as loaded (stored in a 127-character field)
  double speed_factor = 1.0;
  double conc_factor = 1.0;
  int16_t active = -1;  // -1 active, 0 not
  double xi_low = 0;    // the saved data range, already rounded outward
  double xi_high = 0;
  std::vector<int32_t> left_out;  // point numbers within the range, ascending
};

struct FitFileState {
  // [Creation]
  QString own_path;
  QDateTime saved_at;
  QString out_file;
  // [FittingModelGeneric-2]
  int32_t maximum_ds = 0;
  int32_t params_per_ds = 0;
  int32_t general_params = 0;
  std::vector<FitFileSet> sets;  // [File01] ..; [FileCount] is their number
  double lower_limit = -1e31;
  double upper_limit = 1e31;
  // Par001 ..: first the per-set values, column p = 0 .. params_per_ds - 1
  // and within it active position d = 0 .. maximum_ds - 1 (key
  // p * maximum_ds + d + 1), then the general parameters.
  std::vector<double> params;
  std::vector<int32_t> common_k;  // K02 .. K(params_per_ds - 1): 1 common, 0 separate

  bool operator==(const FitFileState&) const = default;
};

// The parameter key index (0-based: Par001 is 0) of column P at active
// position D (0-based), and of general parameter G.
int per_set_param_key(const FitFileState& s, int p, int d);
int general_param_key(const FitFileState& s, int g);

// ---- State from the store and back -----------------------------------------

// Why the state cannot be saved: a left-out point's number does not fit the
// four-digit field.
struct CaptureRefusal {
  int data_set = 0;    // loaded data set, 1-based
  int32_t point = 0;   // the first number that does not fit
};

// The state of the analysis in M with the parameter values VALUES, to be
// saved under OWN_PATH at SAVED_AT.  The XI bounds come from the
// double-precision XI of the first and last points of each range.
std::variant<FitFileState, CaptureRefusal> capture_fit_file_state(const Module1& m,
                                                                  const ParamVector& values,
                                                                  const QString& own_path,
                                                                  const QDateTime& saved_at);

// The store's parameter slot that parameter key K of S stands for, or
// nothing when the key has no slot in the program's layout.
std::optional<int> slot_of_param_key(const FitFileState& s, int k);

// ---- File text ---------------------------------------------------------------

struct ProfileEntry {
  std::string section;
  std::string key;
  std::string value;
  bool operator==(const ProfileEntry&) const = default;
};

// Every key of the fit-file in the order of writing.
std::vector<ProfileEntry> fit_file_entries(const FitFileState& s);

// Why a file cannot be taken as a fit-file of this program.
struct FitFileFault {
  enum Kind {
    kVersionMismatch,  // the model sizes differ (or it is no fit-file at all)
    kNoFileCount,      // [FileCount] number is missing or not above 0
    kTooManySets,      // more data sets than the program takes
    kDamaged,          // SECTION / KEY does not hold what it must
  };
  Kind kind = kDamaged;
  QString section;
  QString key;
};

// Reads the fit-file PATH written for a program of the sizes in M, reading
// the file once.  Every value is checked before anything is returned, with
// the checks of the dialogs that set it: the number of data sets is a whole
// number, factors are usable factors (common/usable_factor.h), the active
// flags are whole numbers and leave at least one data set active, the
// limits are numbers and the lower is not above the upper; XI bounds,
// parameters and common-K flags are numbers, every left-out point number
// has its four digits and is at least 1.  Missing [Global Limits] mean no
// limits; a missing file_active means active.
std::variant<FitFileState, FitFileFault> read_fit_file(const QString& path, const Module1& m);

// The message that names a damaged value.
QString damaged_value_text(const FitFileFault& fault);

}  // namespace tolv::front
