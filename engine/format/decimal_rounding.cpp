// Decimal digits rounded half away from zero.  Records are written by the
// thousand (a fit's matrices alone hold some ten thousand numbers), so the
// common case is worked out with integers on the stack; the library's exact
// expansion stays for what the integers cannot hold.
#include "format/decimal_rounding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tolv::decimal {

std::string chars_of(double v, std::chars_format format, int precision) {
  // 309 digits before the point, the point and the precision asked for.
  char buf[2048];
  const auto result = std::to_chars(buf, buf + sizeof buf, v, format, precision);
  return result.ec == std::errc() ? std::string(buf, result.ptr) : std::string("0");
}

namespace {

constexpr int kMostDecimals = 100;

// ---------------------------------------------------------------------------
// The integer route

using Wide = unsigned __int128;

// Powers of five that keep m * 5^k within 116 bits for any 53-bit m.
constexpr int kMostPower = 27;

constexpr std::array<Wide, kMostPower + 1> powers_of_five() {
  std::array<Wide, kMostPower + 1> p{};
  p[0] = 1;
  for (int i = 1; i <= kMostPower; ++i) p[i] = p[i - 1] * 5;
  return p;
}
constexpr auto kPowersOfFive = powers_of_five();

constexpr std::array<std::uint64_t, 20> powers_of_ten() {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (int i = 1; i < 20; ++i) p[i] = p[i - 1] * 10;
  return p;
}
constexpr auto kPowersOfTen = powers_of_ten();

int bit_width(Wide x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  const auto low = static_cast<std::uint64_t>(x);
  if (high != 0) return 128 - __builtin_clzll(high);
  return low != 0 ? 64 - __builtin_clzll(low) : 0;
}

// A positive finite double as m x 2^q exactly.
struct Binary {
  std::uint64_t m;
  int q;
};

Binary binary_of(double a) {
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074};  // subnormal
  return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// m x 2^q x 10^k rounded half away from zero into R; false when the exact
// product or the result does not fit the integers used.
bool scaled_rounded(Binary b, int k, std::uint64_t& r) {
  if (k > kMostPower || k < -kMostPower) return false;
  Wide num = k >= 0 ? Wide{b.m} * kPowersOfFive[k] : Wide{b.m};
  Wide den = k >= 0 ? Wide{1} : kPowersOfFive[-k];
  const int shift = b.q + k;  // the power of two left over
  if (shift >= 0) {
    if (bit_width(num) + shift > 127) return false;
    num <<= shift;
  } else if (den == 1) {
    // A division by a power of two: the bits shifted out decide the rounding.
    const int t = -shift;
    if (t >= 128) {  // num < 2^116, below half of 2^t
      r = 0;
      return true;
    }
    const Wide whole = num >> t;
    const Wide rest = num - (whole << t);
    if (whole >= kPowersOfTen[19]) return false;
    r = static_cast<std::uint64_t>(whole) + (rest >= (Wide{1} << (t - 1)) ? 1 : 0);
    return true;
  } else {
    if (bit_width(den) - shift > 126) return false;
    den <<= -shift;
  }
  const Wide whole = num / den;
  const Wide rest = num - whole * den;
  if (whole >= kPowersOfTen[19]) return false;
  r = static_cast<std::uint64_t>(whole) + (2 * rest >= den ? 1 : 0);
  return true;
}

constexpr std::array<char, 200> digit_pairs() {
  std::array<char, 200> p{};
  for (int i = 0; i < 100; ++i) {
    p[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    p[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return p;
}
constexpr auto kDigitPairs = digit_pairs();

// The COUNT decimal digits of N, with leading zeros, two at a time.
void write_digits(std::uint64_t n, int count, char* out) {
  int i = count;
  for (; i >= 2; i -= 2) {
    std::memcpy(out + i - 2, &kDigitPairs[static_cast<std::size_t>(2 * (n % 100))], 2);
    n /= 100;
  }
  if (i == 1) out[0] = static_cast<char>('0' + n % 10);
}

int digit_count(std::uint64_t n) {
  int count = 1;
  while (count < 20 && n >= kPowersOfTen[static_cast<std::size_t>(count)]) ++count;
  return count;
}

// ---------------------------------------------------------------------------
// The text route

// DIGITS holds decimal digits; rounds them to the first KEEP and reports a
// carry out of the first digit (999 -> 000 with carry).
bool round_digits(std::string& digits, std::size_t keep) {
  if (keep >= digits.size()) return false;
  const bool up = digits[keep] >= '5';
  digits.resize(keep);
  if (!up) return false;
  for (std::size_t i = keep; i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  return true;
}

// Every double is a finite binary fraction: at most 1074 decimals, at most
// 767 significant digits, written out exactly by these precisions.
constexpr int kExactDecimals = 1100;
constexpr int kExactDigits = 800;

// Forty digits past the last kept one settle the rounding, except when they
// read as an exact half (5 and zeros): that may be the library's own rounding
// of ...4999..., so the digits are then taken exactly.
bool looks_like_half(const std::string& digits, std::size_t keep) {
  if (keep >= digits.size() || digits[keep] != '5') return false;
  return digits.find_first_not_of('0', keep + 1) == std::string::npos;
}

}  // namespace

bool significant_by_integers(double v, int digits, char* out, int& exp) {
  if (digits < 1 || digits > 17) return false;
  const Binary b = binary_of(std::fabs(v));
  // 2^e2 <= |v| < 2^(e2 + 1); the decimal exponent of the leading digit is
  // floor(e2 log10 2) or one more.  A wrong first guess shows in the size
  // of the rounded result and is put right by one more step.
  const int e2 = b.q + bit_width(b.m) - 1;
  int k = digits - 1 - ((e2 * 315653) >> 20);  // floor(e2 log10 2) for |e2| < 2620
  const std::uint64_t low = kPowersOfTen[digits - 1];
  const std::uint64_t high = kPowersOfTen[digits];
  std::uint64_t r = 0;
  for (int attempt = 0;; ++attempt) {
    if (attempt == 3 || !scaled_rounded(b, k, r)) return false;
    if (r > high) --k;
    else if (r < low) ++k;
    else break;
  }
  // R = 10^digits: either a carry out of the first digit or a guess one
  // short with the value just at 10^digits; both read 100...0 one place up.
  if (r == high) {
    r = low;
    exp = digits - k + 1;
  } else {
    exp = digits - k;
  }
  write_digits(r, digits, out);
  return true;
}

void significant_by_text(double v, int digits, char* out, int& exp) {
  auto digits_of = [&](int precision) {
    const std::string buf = chars_of(std::fabs(v), std::chars_format::scientific, precision);
    std::string all;
    const char* p = buf.c_str();
    for (; *p && *p != 'e'; ++p)
      if (std::isdigit(static_cast<unsigned char>(*p))) all += *p;
    exp = std::atoi(p + 1) + 1;
    return all;
  };
  std::string all = digits_of(digits + 40);
  if (looks_like_half(all, static_cast<std::size_t>(digits))) all = digits_of(kExactDigits);
  if (round_digits(all, static_cast<std::size_t>(digits))) {
    all.insert(all.begin(), '1');
    all.resize(static_cast<std::size_t>(digits));
    ++exp;
  }
  std::memcpy(out, all.data(), static_cast<std::size_t>(digits));
}

void significant(double v, int digits, char* out, int& exp) {
  if (v == 0.0 || digits <= 0) {
    std::memset(out, '0', static_cast<std::size_t>(std::max(digits, 0)));
    exp = 0;
    return;
  }
  if (!significant_by_integers(v, digits, out, exp)) significant_by_text(v, digits, out, exp);
}

bool fixed_by_integers(double v, int decimals, char* out, std::size_t& whole) {
  if (decimals < 0 || decimals > kMostPower) return false;
  std::uint64_t r = 0;
  if (v != 0.0 && !scaled_rounded(binary_of(std::fabs(v)), decimals, r)) return false;
  const int all = std::max(digit_count(r), decimals + 1);  // one whole digit at least
  write_digits(r, all, out);
  whole = static_cast<std::size_t>(all - decimals);
  return true;
}

std::size_t fixed_by_text(double v, int decimals, char* out) {
  std::string buf = chars_of(std::fabs(v), std::chars_format::fixed, decimals + 40);
  if (looks_like_half(buf, buf.find('.') + 1 + static_cast<std::size_t>(decimals)))
    buf = chars_of(std::fabs(v), std::chars_format::fixed, kExactDecimals);
  const std::size_t point = buf.find('.');
  std::string digits = buf.substr(0, point) + buf.substr(point + 1);
  std::size_t keep = point + static_cast<std::size_t>(decimals);
  if (round_digits(digits, keep)) {
    digits.insert(digits.begin(), '1');
    ++keep;
  }
  // Leading zeros of the whole part are not written, but one zero stays.
  std::size_t whole = keep - static_cast<std::size_t>(decimals);
  std::size_t first = 0;
  while (first + 1 < whole && digits[first] == '0') ++first;
  std::memcpy(out, digits.data() + first, keep - first);
  return whole - first;
}

std::size_t fixed(double v, int decimals, char* out) {
  decimals = std::clamp(decimals, 0, kMostDecimals);
  std::size_t whole = 0;
  if (fixed_by_integers(v, decimals, out, whole)) return whole;
  return fixed_by_text(v, decimals, out);
}

}  // namespace tolv::decimal
