// Decimal rounding half away from zero: the integer route and the text route
// over a broad sweep of values, both against digits rounded by hand from the
// C library's exact expansion, and the E and F fields of records written
// from those digits.
#include "format/decimal_rounding.h"

#include "format/record_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace tolv::decimal {
namespace {

// Values where rounding goes wrong first: exact halves at every digit
// position (binary fractions), decimal-looking numbers that are not quite
// what they read, numbers next to powers of ten (carries), and random ones
// across the range records hold and beyond.
std::vector<double> awkward_values() {
  std::vector<double> v = {0.5,    0.125, 21.125, 9.9995, 9.995,  99.5,  0.95,   0.05,  2.5,     1.5,
                           1.125,  1250,  0.0005, 0.0015, 1e15 + 0.5, 9999999.5, 1.0 / 3, 2.0 / 3, 0.1,
                           1e22,   1e23,  5e-324, 1e-300, 1e300, 1.7976931348623157e308, 123456789012345678.0};
  for (int p = -40; p <= 40; ++p) {
    const double t = std::pow(10.0, p);
    for (double x : {t, std::nextafter(t, 0.0), std::nextafter(t, 1e308), 9.5 * t, 9.995 * t, 0.5 * t, 0.125 * t})
      v.push_back(x);
  }
  std::mt19937_64 rng(20261231);
  for (int i = 0; i < 3000; ++i) {  // short binary fractions: exact halves are among them
    const auto n = static_cast<double>(static_cast<long long>(rng() % 2000000) - 1000000);
    v.push_back(std::ldexp(n, -static_cast<int>(rng() % 40)));
  }
  for (int i = 0; i < 3000; ++i) {  // short decimals scaled
    const auto n = static_cast<double>(rng() % 2000000);
    v.push_back(n * std::pow(10.0, static_cast<int>(rng() % 24) - 12));
  }
  for (int i = 0; i < 3000; ++i) {  // full mantissas over 1e-35 .. 1e35
    const double m = std::ldexp(static_cast<double>(rng() >> 11), -53);
    v.push_back(m * std::pow(10.0, static_cast<int>(rng() % 70) - 35));
  }
  for (int i = 0; i < 2000; ++i) {  // any finite bit pattern
    const std::uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d) && d != 0.0) v.push_back(d);
  }
  return v;
}

// Rounds the decimal digits DIGITS half up to their first KEEP; true on a
// carry out of the first digit.
bool rounded_half_up(std::string& digits, std::size_t keep) {
  const bool up = digits[keep] >= '5';
  digits.resize(keep);
  for (std::size_t i = keep; up && i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return up;
}

// printf's exact expansion of |v| in both forms: no double has more than 767
// significant digits or 1074 decimals.
struct Exact {
  explicit Exact(double v) {
    static char buf[1500];
    std::snprintf(buf, sizeof buf, "%.799e", std::fabs(v));
    const char* p = buf;
    for (; *p != 'e'; ++p)
      if (*p != '.') significant += *p;
    exponent = std::atoi(p + 1);
    std::snprintf(buf, sizeof buf, "%.1100f", std::fabs(v));
    fixed = buf;
  }
  std::string significant;  // d1 d2 ... with |v| = d1.d2... x 10^exponent
  int exponent = 0;
  std::string fixed;

  // DIGITS significant digits by hand, |v| ~ 0.d1 d2 ... x 10^EXP.
  std::string to_digits(int digits, int& exp) const {
    std::string all = significant;
    exp = exponent + 1;
    if (rounded_half_up(all, static_cast<std::size_t>(digits))) {
      all = "1" + all.substr(1);
      ++exp;
    }
    return all;
  }

  // Whole part without leading zeros, then DECIMALS fraction digits.
  std::string to_decimals(int decimals) const {
    const std::size_t point = fixed.find('.');
    std::string digits = fixed.substr(0, point) + fixed.substr(point + 1);
    if (rounded_half_up(digits, point + static_cast<std::size_t>(decimals))) digits.insert(0, "1");
    const std::size_t whole = digits.size() - static_cast<std::size_t>(decimals);
    std::size_t first = 0;
    while (first + 1 < whole && digits[first] == '0') ++first;
    return digits.substr(first);
  }
};

std::string significant_by(bool integers, double v, int digits, int& exp, bool& taken) {
  char out[kMostSignificant];
  taken = true;
  if (integers) taken = significant_by_integers(v, digits, out, exp);
  else significant_by_text(v, digits, out, exp);
  return taken ? std::string(out, static_cast<std::size_t>(digits)) : std::string();
}

TEST(SignificantDigits, BothRoutesRoundLikeTheExactExpansion) {
  for (double v : awkward_values()) {
    const Exact exact(v);
    for (int digits = 1; digits <= 17; ++digits) {
      int want_exp = 0;
      const std::string want = exact.to_digits(digits, want_exp);
      for (bool integers : {true, false}) {
        int exp = 0;
        bool taken = false;
        const std::string got = significant_by(integers, v, digits, exp, taken);
        if (!taken) continue;
        ASSERT_EQ(got, want) << (integers ? "integers " : "text ") << v << " to " << digits;
        ASSERT_EQ(exp, want_exp) << (integers ? "integers " : "text ") << v << " to " << digits;
      }
    }
  }
}

// The integer route must really carry the numbers records hold, or the
// sweep above would prove nothing about it.
TEST(SignificantDigits, TheIntegerRouteTakesTheCommonRange) {
  for (double v : awkward_values()) {
    const double m = std::fabs(v);
    if (m < 1e-8 || m > 1e8) continue;
    for (int digits = 1; digits <= 17; ++digits) {
      char out[kMostSignificant];
      int exp = 0;
      EXPECT_TRUE(significant_by_integers(v, digits, out, exp)) << v << " to " << digits;
    }
  }
}

TEST(SignificantDigits, KnownRoundings) {
  struct Case {
    double v;
    int digits;
    const char* mantissa;
    int exp;
  };
  for (const Case& c : {Case{21.125, 4, "2113", 2}, Case{1.125, 3, "113", 1}, Case{2.5, 1, "3", 1},
                        Case{1250, 2, "13", 4}, Case{9.9995, 4, "9999", 1}, Case{99.5, 2, "10", 3},
                        Case{0.95, 1, "9", 0}, Case{-0.00025, 6, "250000", -3}, Case{1e-120, 7, "1000000", -119},
                        Case{0.0, 3, "000", 0}}) {
    char out[kMostSignificant];
    int exp = 99;
    significant(c.v, c.digits, out, exp);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(c.digits)), c.mantissa) << c.v;
    EXPECT_EQ(exp, c.exp) << c.v;
  }
}

TEST(FixedDigits, BothRoutesRoundLikeTheExactExpansion) {
  for (double v : awkward_values()) {
    const Exact exact(v);
    for (int decimals = 0; decimals <= 27; ++decimals) {
      const std::string want = exact.to_decimals(decimals);
      char out[kMostFixedChars];
      std::size_t whole = 0;
      if (fixed_by_integers(v, decimals, out, whole)) {
        ASSERT_EQ(std::string(out, whole + static_cast<std::size_t>(decimals)), want) << "integers " << v << " " << decimals;
        ASSERT_EQ(whole, want.size() - static_cast<std::size_t>(decimals));
      }
      whole = fixed_by_text(v, decimals, out);
      ASSERT_EQ(std::string(out, whole + static_cast<std::size_t>(decimals)), want) << "text " << v << " " << decimals;
    }
  }
}

TEST(FixedDigits, TheIntegerRouteTakesTheCommonRange) {
  for (double v : awkward_values()) {
    if (std::fabs(v) > 1e8) continue;
    for (int decimals = 0; decimals <= 10; ++decimals) {
      char out[kMostFixedChars];
      std::size_t whole = 0;
      EXPECT_TRUE(fixed_by_integers(v, decimals, out, whole)) << v << " " << decimals;
    }
  }
}

std::string right_aligned(const std::string& text, int width) {
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// Ew.d under scale K from the hand-rounded digits: K = 0 gives 0.ddd (the
// zero left out when the field is too narrow for it), K = 1 d.ddd, K = 2
// dd.dd; the E is left out of a three-digit exponent.
std::string exponent_field(const Exact& exact, double v, int width, int decimals, int scale) {
  const int digits = scale > 0 ? decimals + 1 : decimals;
  int exp = 0;
  const std::string mant = exact.to_digits(digits, exp);
  exp -= scale;
  if (std::abs(exp) > 999) return std::string(static_cast<std::size_t>(width), '*');
  const std::string sign = v < 0 ? "-" : "";
  const std::string whole = scale > 0 ? mant.substr(0, static_cast<std::size_t>(scale)) : "0";
  const std::string frac = scale > 0 ? mant.substr(static_cast<std::size_t>(scale)) : mant;
  char e[8];
  std::snprintf(e, sizeof e, std::abs(exp) <= 99 ? "E%c%02d" : "%c%03d", exp < 0 ? '-' : '+', std::abs(exp));
  std::string text = sign + whole + "." + frac + e;
  if (static_cast<int>(text.size()) > width && scale == 0) text = sign + "." + frac + e;
  return right_aligned(text, width);
}

std::string fixed_field(const Exact& exact, double v, int width, int decimals) {
  const std::string digits = exact.to_decimals(decimals);
  const std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  const std::string sign = v < 0 ? "-" : "";
  std::string text = sign + whole + "." + digits.substr(whole.size());
  if (static_cast<int>(text.size()) > width && whole == "0" && decimals > 0) text = sign + "." + digits.substr(1);
  return right_aligned(text, width);
}

TEST(RecordFields, EAndFFieldsFollowTheExactExpansion) {
  std::vector<RecordLayout> e_layouts;
  struct EField {
    int scale, width, decimals;
  };
  std::vector<EField> e_fields;
  for (int scale = 0; scale <= 2; ++scale)
    for (int decimals = 1; decimals <= 12; decimals += 1)
      for (int width : {decimals + 4, decimals + 6, decimals + 8}) {
        e_fields.push_back({scale, width, decimals});
        e_layouts.emplace_back("(" + std::to_string(scale) + "P, E" + std::to_string(width) + "." +
                               std::to_string(decimals) + ")");
      }
  std::vector<RecordLayout> f_layouts;
  std::vector<EField> f_fields;
  for (int decimals = 0; decimals <= 20; ++decimals)
    for (int width : {decimals + 2, decimals + 4, decimals + 12}) {
      f_fields.push_back({0, width, decimals});
      f_layouts.emplace_back("(F" + std::to_string(width) + "." + std::to_string(decimals) + ")");
    }
  const std::vector<double> values = awkward_values();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double v = values[i];
    const Exact exact(v);
    for (std::size_t j = 0; j < e_fields.size(); ++j) {
      const EField& f = e_fields[j];
      ASSERT_EQ(e_layouts[j].format({v}), exponent_field(exact, v, f.width, f.decimals, f.scale))
          << f.scale << "P E" << f.width << "." << f.decimals << " of " << v;
    }
    for (std::size_t j = 0; j < f_fields.size(); ++j) {
      const EField& f = f_fields[j];
      ASSERT_EQ(f_layouts[j].format({v}), fixed_field(exact, v, f.width, f.decimals))
          << "F" << f.width << "." << f.decimals << " of " << v;
    }
  }
}

}  // namespace
}  // namespace tolv::decimal
