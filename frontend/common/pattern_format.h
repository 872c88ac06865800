// The few number patterns the start-up, loading and active-build lines use:
// "#", "##", "####" (digits only where significant, so zero gives nothing),
// "#0" (at least one digit) and "00.000000" (at least two integer digits);
// and "+0.000000E+00;-0.000000E+00" of the global limits and the fit-file.
#pragma once

#include <QString>

namespace tolv::front {

// An integer under "#", "##", "####": no leading zeros and nothing for 0.
QString format_hash(long long v);
// An integer under "#0".
QString format_hash0(long long v);
// A number with at least INT_DIGITS integer digits and DECIMALS decimals,
// rounded ("00.000000" is (v, 2, 6)); the sign goes in front.
QString format_zero_padded(double v, int int_digits, int decimals);
// "+0.000000E+00;-0.000000E+00": a sign always, one digit, six decimals and
// an exponent of at least two digits ("+1.000000E+31").
QString format_signed_exponent(double v);

}  // namespace tolv::front
