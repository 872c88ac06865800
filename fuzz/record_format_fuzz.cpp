// The record formatter with any layout text and any items: it must give a
// line or its refusal, never throw, overflow or run without bound.  Two
// modes check I and F fields against the C library's own conversions.
//
// Input: a mode byte, then
//   0: a layout text ended by NUL, then items (a kind byte and its value);
//   1: width, minimum-digits byte and a 64-bit integer for (Iw) or (Iw.m);
//   2: width, decimals and a double for (Fw.d).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "format/record_format.h"
#include "fuzz_input.h"

namespace {

using tolv::FormatItem;
using tolv::RecordLayout;

[[noreturn]] void mismatch(const std::string& layout, const std::string& got, const std::string& want) {
  std::fprintf(stderr, "layout %s: got \"%s\", want \"%s\"\n", layout.c_str(), got.c_str(), want.c_str());
  std::abort();
}

std::string right_aligned(const std::string& text, int width) {
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<size_t>(width), '*');
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

void arbitrary_layout(tolv::fuzz::Input& in) {
  const std::string layout = in.text(512);
  std::vector<std::string> texts;
  texts.reserve(16);
  std::vector<FormatItem> items;
  while (!in.empty() && items.size() < 16) {
    switch (in.byte() % 5) {
      case 0: items.emplace_back(in.value<long long>()); break;
      case 1: items.emplace_back(in.value<double>()); break;
      case 2: items.emplace_back(static_cast<double>(in.value<float>())); break;
      case 3: texts.push_back(in.text(64)); items.emplace_back(std::string_view(texts.back())); break;
      default: items.emplace_back(tolv::Logical{(in.byte() & 1) != 0}); break;
    }
  }
  const RecordLayout compiled(layout);
  const std::string line = compiled.format(items);
  // One pass writes at most 65536 characters plus the texts of the items;
  // every further line takes at least one item.
  if (line.size() > (items.size() + 1) * (65536 + 16 * 64 + 64)) std::abort();
}

// (Iw) and (Iw.m) against printf's %.*lld, whose precision is the same
// minimum of digits (and writes no digit for zero at precision 0).
void integer_field(tolv::fuzz::Input& in) {
  const int width = 1 + in.byte() % 40;
  const int m_byte = in.byte();
  const bool has_m = (m_byte & 0x80) != 0;
  const int m = (m_byte & 0x7f) % (width + 3);
  const long long v = in.value<long long>();
  const std::string layout = "(I" + std::to_string(width) + (has_m ? "." + std::to_string(m) : "") + ")";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*lld", has_m ? m : 1, v);
  const std::string want = right_aligned(buf, width);
  const std::string got = RecordLayout(layout).format({v});
  if (got != want) mismatch(layout, got, want);
}

// (Fw.d) against printf's exact conversion.  printf rounds a value that lies
// exactly half-way to the even digit, the formatter away from zero, so for a
// half-way value the reference takes printf's exact digits one decimal
// further (they end in that 5) and rounds them up by hand.
bool exactly_half_way(double magnitude, int decimals) {
  static char buf[2000];
  std::snprintf(buf, sizeof buf, "%.1100f", magnitude);
  const char* point = std::strchr(buf, '.');
  const char* tail = point + 1 + decimals;
  if (*tail != '5') return false;
  for (const char* p = tail + 1; *p; ++p)
    if (*p != '0') return false;
  return true;
}

std::string rounded_up_half(double magnitude, int decimals) {
  static char buf[2000];
  std::snprintf(buf, sizeof buf, "%.*f", decimals + 1, magnitude);
  std::string text(buf);
  text.pop_back();  // the 5
  for (size_t i = text.size(); i-- > 0;) {
    if (text[i] == '.') continue;
    if (text[i] != '9') {
      ++text[i];
      return text;
    }
    text[i] = '0';
  }
  return "1" + text;
}

void fixed_field(tolv::fuzz::Input& in) {
  const int width = 1 + in.byte() % 60;
  const int decimals = in.byte() % 31;
  const double v = in.value<double>();
  if (!std::isfinite(v)) return;
  const std::string layout = "(F" + std::to_string(width) + "." + std::to_string(decimals) + ")";
  const double magnitude = std::fabs(v);
  static char buf[2000];
  std::snprintf(buf, sizeof buf, "%#.*f", decimals, magnitude);  // F5.0 keeps its point
  std::string body = exactly_half_way(magnitude, decimals) ? rounded_up_half(magnitude, decimals) : buf;
  const std::string sign = v < 0 ? "-" : "";
  // The zero before the point is left out when the field has no room for it.
  if (decimals > 0 && static_cast<int>(sign.size() + body.size()) > width && body.rfind("0.", 0) == 0)
    body.erase(0, 1);
  const std::string want = right_aligned(sign + body, width);
  const std::string got = RecordLayout(layout).format({v});
  if (got != want) mismatch(layout, got, want);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolv::fuzz::Input in(data, size);
  switch (in.byte() % 3) {
    case 0: arbitrary_layout(in); break;
    case 1: integer_field(in); break;
    default: fixed_field(in); break;
  }
  return 0;
}
