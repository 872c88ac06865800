// How the main window and its dialogs show numbers and read them back.
//
// Each table shows a value in one of two patterns chosen by the value's
// magnitude before any rounding, so a value just below a boundary keeps the
// fixed pattern even when it rounds up to the boundary (9.99996 -> 10.0000).
#pragma once

#include <optional>

#include <QString>

namespace tolv::front {

// The parameter table: "0.0000" for 0.1 <= |v| < 10, else "0.000E+00".
QString format_param_value(double v);

// The factor dialog: "#0.0000000" for 0.01 <= |v| < 100, else "0.00000E+00".
QString format_factor(double v);

// The numeric test of the entry fields: blanks around it, an optional sign,
// digits with at most one decimal point, and an optional exponent (E or e,
// optional sign, digits).  Anything else, an empty field included, is not a
// number.  A number too large for a double is not a number either: it would
// reach the engine as an infinity.
std::optional<double> read_number(const QString& text);

}  // namespace tolv::front
