// The decimal digits of a double rounded half away from zero on its exact
// binary value, as the record formatter writes them: 21.125 to four digits
// is 2113, 0.125 to two decimals is 0.13.
//
// Two routes give the same digits.  The integer route works the rounding out
// in 128-bit integer arithmetic and covers the numbers records nearly always
// hold: up to 17 significant digits or up to 27 decimals, as long as the
// rounded digits fit 19 places and the value needs scaling by no more than
// 10^27 either way (to three digits: magnitudes from 1e-25 to 1e30).
// The text route takes the library's exact decimal expansion and covers
// every double.  The public functions use the
// integer route where it reaches and the text route elsewhere; both routes
// are declared here so that tests can hold them against each other.
#pragma once

#include <charconv>
#include <cstddef>
#include <string>

namespace tolv::decimal {

// The most digits the formatter asks for: a hundred decimals plus the digit
// a scale factor moves before the point.
constexpr int kMostSignificant = 101;
// Fixed point: 309 digits before the point, one more from a carry, and up to
// a hundred after it.
constexpr std::size_t kMostFixedChars = 310 + 100;

// |v| rounded to DIGITS significant digits, |v| ~ 0.d1 d2 ... dn x 10^EXP:
// writes the DIGITS digit characters (at most kMostSignificant) to OUT.
// Zero, and any DIGITS below one, give DIGITS zeros and EXP 0.
void significant(double v, int digits, char* out, int& exp);

// |v| rounded to DECIMALS decimals (clamped to 0..100): writes the digits of
// the whole part (no leading zeros, a single "0" when it is zero) followed by
// the DECIMALS digits of the fraction to OUT (room for kMostFixedChars);
// returns the number of whole-part digits.
std::size_t fixed(double v, int decimals, char* out);

// The decimal digits of V as the library writes them, always with a point:
// the C library's printf follows the locale of the process that loaded the
// engine, which may write a comma, and every file the engine writes has
// points.
std::string chars_of(double v, std::chars_format format, int precision);

// The integer route: false, writing nothing, when V or DIGITS lie outside
// its reach.  V is finite and not zero; DIGITS is at least one.
bool significant_by_integers(double v, int digits, char* out, int& exp);
// The text route, for any finite V and DIGITS from 1 to kMostSignificant.
void significant_by_text(double v, int digits, char* out, int& exp);

// The same for fixed point, DECIMALS from 0 to 100; WHOLE receives the number
// of whole-part digits.
bool fixed_by_integers(double v, int decimals, char* out, std::size_t& whole);
std::size_t fixed_by_text(double v, int decimals, char* out);

}  // namespace tolv::decimal
