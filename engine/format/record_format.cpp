// The record formatter.  A layout is parsed once into a small tree of
// fields and groups; writing walks that tree, taking items as data fields
// ask for them, the way the engine's records have always been laid out:
//
// - Processing stops at the first data field that finds no item left, or at
//   the layout's closing parenthesis when every item has been written; text,
//   blanks and line ends met before that are still written.
// - When items remain at the closing parenthesis, the line ends and writing
//   resumes at the last group of the top level (with its repeat count), or at
//   the start of the layout when it has no group.  A group that begins with
//   "/" therefore adds an empty line on each resumption, as it always did.
// - The scale prefix (1P, 2P, 0P) holds from where it stands for the rest of
//   the record, across resumptions.  It acts on E fields and on the exponent
//   form of G fields.
#include "format/record_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace tolv {

namespace {

enum class Op { Blanks, Text, Integer, Fixed, Exponent, General, Alpha, Logical, Slash, Scale, Group };

struct Node {
  Op op = Op::Text;
  int repeat = 1;
  int width = 0;      // 0 for A without width
  int decimals = 0;
  int min_digits = 1; // Iw.m
  std::string text;   // Text
  std::vector<Node> children;  // Group
};

bool takes_item(Op op) {
  return op == Op::Integer || op == Op::Fixed || op == Op::Exponent || op == Op::General ||
         op == Op::Alpha || op == Op::Logical;
}

// ---------------------------------------------------------------------------
// Parsing

// Bounds that no real record comes near; a layout beyond them is refused, so
// that no number in a layout can overflow and no layout can ask for
// unbounded work.
constexpr int kMostInLayout = 1000;         // widths, repeat counts, scale factors
constexpr int kMostDecimals = 100;          // digits after the point
constexpr int kMostNesting = 16;            // groups within groups
constexpr unsigned long long kMostWork = 1 << 16;  // characters and steps of one pass

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  // Why the layout cannot be used; empty when it can.
  const std::string& refusal() const { return refusal_; }

  std::vector<Node> parse() {
    skip_space();
    std::vector<Node> nodes;
    if (pos_ < s_.size() && s_[pos_] == '(') {
      // The outer parentheses are the layout itself, not a group.
      std::size_t close = matching_paren(pos_);
      if (close == s_.size() - 1 || only_space_after(close)) {
        ++pos_;
        nodes = parse_list(')');
        return nodes;
      }
    }
    return parse_list('\0');
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  std::string refusal_;

  void refuse(const char* why) {
    if (refusal_.empty()) refusal_ = why;
  }

  bool only_space_after(std::size_t p) const {
    for (std::size_t i = p + 1; i < s_.size(); ++i)
      if (!std::isspace(static_cast<unsigned char>(s_[i]))) return false;
    return true;
  }

  std::size_t matching_paren(std::size_t open) const {
    int depth = 0;
    char quote = 0;
    for (std::size_t i = open; i < s_.size(); ++i) {
      char c = s_[i];
      if (quote) {
        if (c == quote) {
          if (i + 1 < s_.size() && s_[i + 1] == quote) ++i;
          else quote = 0;
        }
        continue;
      }
      if (c == '"' || c == '\'') quote = c;
      else if (c == '(') ++depth;
      else if (c == ')' && --depth == 0) return i;
    }
    return s_.size();
  }

  void skip_space() {
    while (pos_ < s_.size() && (std::isspace(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == ','))
      ++pos_;
  }

  // The digits at the current position, held just above the bound: the
  // layout is refused then, and the value never overflows.
  int read_number() {
    int n = 0;
    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
      n = std::min(n * 10 + (s_[pos_++] - '0'), kMostInLayout + 1);
    }
    if (n > kMostInLayout) refuse("a number above 1000");
    return n;
  }

  bool at_digit() const { return pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])); }

  std::vector<Node> parse_list(char terminator) {
    std::vector<Node> nodes;
    while (true) {
      skip_space();
      if (pos_ >= s_.size()) break;
      if (s_[pos_] == terminator) {
        ++pos_;
        break;
      }
      parse_item(nodes);
    }
    return nodes;
  }

  void parse_item(std::vector<Node>& nodes) {
    int count = 1;
    bool counted = false;
    if (at_digit()) {
      count = read_number();
      counted = true;
    }
    skip_inline_space();
    if (pos_ >= s_.size()) return;
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s_[pos_])));
    Node n;
    n.repeat = count;
    if (c == '(') {
      ++pos_;
      n.op = Op::Group;
      if (++depth_ > kMostNesting) {
        refuse("groups nested more than 16 deep");
        pos_ = s_.size();
        return;
      }
      n.children = parse_list(')');
      --depth_;
    } else if (c == '"' || c == '\'') {
      n.op = Op::Text;
      n.text = read_quoted(s_[pos_]);
    } else if (c == '/') {
      ++pos_;
      n.op = Op::Slash;
    } else if (c == 'X') {
      ++pos_;
      n.op = Op::Blanks;
      n.width = counted ? count : 1;
      n.repeat = 1;
    } else if (c == 'P') {
      ++pos_;
      n.op = Op::Scale;
      n.width = count;  // the scale factor itself
      n.repeat = 1;
    } else if (c == 'I' || c == 'F' || c == 'E' || c == 'G' || c == 'A' || c == 'L') {
      ++pos_;
      n.op = c == 'I' ? Op::Integer : c == 'F' ? Op::Fixed : c == 'E' ? Op::Exponent
           : c == 'G' ? Op::General : c == 'A' ? Op::Alpha : Op::Logical;
      n.width = at_digit() ? read_number() : 0;
      if (pos_ < s_.size() && s_[pos_] == '.') {
        ++pos_;
        n.decimals = read_number();
        if (n.decimals > kMostDecimals) refuse("more than 100 decimals");
        n.min_digits = n.decimals;
      }
    } else {
      ++pos_;  // an unknown character is passed over rather than written
      return;
    }
    nodes.push_back(std::move(n));
  }

  void skip_inline_space() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }

  std::string read_quoted(char quote) {
    std::string out;
    ++pos_;
    while (pos_ < s_.size()) {
      char c = s_[pos_++];
      if (c == quote) {
        if (pos_ < s_.size() && s_[pos_] == quote) {
          out += quote;
          ++pos_;
          continue;
        }
        break;
      }
      out += c;
    }
    return out;
  }
};

// ---------------------------------------------------------------------------
// Field editing

void stars(std::string& out, int width) { out.append(static_cast<std::size_t>(std::max(width, 0)), '*'); }

// The decimal digits of V, always with a point: the C library's printf
// follows the locale of the process that loaded the engine, which may write
// a comma, and every file the engine writes has points.
std::string chars_of(double v, std::chars_format format, int precision) {
  // 309 digits before the point, the point and the precision asked for.
  char buf[2048];
  const auto result = std::to_chars(buf, buf + sizeof buf, v, format, precision);
  return result.ec == std::errc() ? std::string(buf, result.ptr) : std::string("0");
}

void right_aligned(std::string& out, std::string_view text, int width) {
  if (width <= 0 || text.size() > static_cast<std::size_t>(width)) {
    stars(out, width);
    return;
  }
  out.append(static_cast<std::size_t>(width) - text.size(), ' ');
  out.append(text);
}

bool non_finite(std::string& out, double v, int width) {
  if (std::isfinite(v)) return false;
  const char* text = std::isnan(v) ? "NaN" : (v < 0 ? (width >= 9 ? "-Infinity" : "-Inf")
                                                    : (width >= 8 ? "Infinity" : "Inf"));
  right_aligned(out, text, width);
  return true;
}

// Iw.m: at least M digits, with leading zeros; Iw.0 writes a zero as blanks.
void edit_integer(std::string& out, long long v, int width, int min_digits) {
  std::string digits = std::to_string(v);
  const bool negative = v < 0;
  if (negative) digits.erase(0, 1);
  if (min_digits == 0 && v == 0) digits.clear();
  if (digits.size() < static_cast<std::size_t>(min_digits))
    digits.insert(0, static_cast<std::size_t>(min_digits) - digits.size(), '0');
  right_aligned(out, (negative ? "-" : "") + digits, width);
}

// Numbers are rounded half away from zero on their exact binary value, so
// 21.125 shows as 2.113E+01 and 0.125 as 0.13 in a two-decimal field.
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

// |v| in fixed point with DECIMALS decimals: the digits before the point and
// those after.
void fixed_digits(double v, int decimals, std::string& whole, std::string& frac) {
  decimals = std::clamp(decimals, 0, kMostDecimals);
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
  whole = digits.substr(0, keep - static_cast<std::size_t>(decimals));
  frac = digits.substr(keep - static_cast<std::size_t>(decimals));
  // Leading zeros of the whole part are not written, but one zero stays.
  const std::size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);
}

// Fixed point: the sign only for a negative number; the zero before the
// point is dropped when the field has no room for it.
void edit_fixed(std::string& out, double v, int width, int decimals) {
  if (non_finite(out, v, width)) return;
  std::string whole, frac;
  fixed_digits(v, decimals, whole, frac);
  std::string body = whole + "." + frac;
  const bool negative = std::signbit(v) && v != 0.0;
  std::string text = (negative ? "-" : "") + body;
  if (static_cast<int>(text.size()) > width && whole == "0" && decimals > 0)
    text = (negative ? "-" : "") + body.substr(1);
  right_aligned(out, text, width);
}

// Decimal digits and exponent of |v| rounded to DIGITS significant digits:
// v = 0.d1d2...dn x 10^exp.
void significant_digits(double v, int digits, std::string& mantissa, int& exp) {
  if (v == 0.0 || digits <= 0) {
    mantissa.assign(static_cast<std::size_t>(std::max(digits, 0)), '0');
    exp = 0;
    return;
  }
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
  mantissa = all;
}

// Exponent form under scale factor K: K = 0 gives 0.ddd, K = 1 d.ddd (d digits
// after the point), K = 2 dd.ddd (d - 1 after the point).
void edit_exponent(std::string& out, double v, int width, int decimals, int scale) {
  if (non_finite(out, v, width)) return;
  // More digits before the point than the field has digits leaves no form
  // to write the number in.
  if (scale > decimals + 1) {
    stars(out, width);
    return;
  }
  const int before = scale > 0 ? scale : 0;
  const int after = scale > 0 ? decimals - scale + 1 : decimals + scale;
  const int digits = before + std::max(after, 0);
  std::string mant;
  int exp = 0;
  significant_digits(v, digits, mant, exp);
  if (v != 0.0) exp -= scale;
  std::string body;
  if (scale <= 0) {
    body = "0.";
    body.append(static_cast<std::size_t>(-scale), '0');
    body += mant.substr(0, static_cast<std::size_t>(std::max(after, 0)));
  } else {
    body = mant.substr(0, static_cast<std::size_t>(before)) + "." + mant.substr(static_cast<std::size_t>(before));
  }
  char e[16];
  if (std::abs(exp) <= 99)
    std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
  else if (std::abs(exp) <= 999)
    std::snprintf(e, sizeof e, "%c%03d", exp < 0 ? '-' : '+', std::abs(exp));
  else {
    stars(out, width);
    return;
  }
  const bool negative = std::signbit(v) && v != 0.0;
  std::string text = (negative ? "-" : "") + body + e;
  if (static_cast<int>(text.size()) > width && scale <= 0)
    text = (negative ? "-" : "") + body.substr(1) + e;  // drop the optional leading zero
  right_aligned(out, text, width);
}

// General form: fixed point with D significant digits followed by four
// blanks when the rounded magnitude lies in [0.1, 10^D), exponent form under
// the record's scale otherwise.
// The fixed-point form of a G field: the number in the first W - 4 columns,
// then four blanks; stars over the whole field when the number does not fit.
void edit_general_fixed(std::string& out, double v, int width, int decimals) {
  std::string field;
  edit_fixed(field, v, width - 4, decimals);
  if (width < 5 || field.find('*') != std::string::npos) {
    stars(out, width);
    return;
  }
  out += field;
  out.append(4, ' ');
}

void edit_general(std::string& out, double v, int width, int decimals, int scale) {
  if (non_finite(out, v, width)) return;
  if (v == 0.0) {
    edit_general_fixed(out, 0.0, width, decimals > 0 ? decimals - 1 : 0);
    return;
  }
  std::string mant;
  int exp = 0;
  significant_digits(v, decimals, mant, exp);
  // After rounding to D digits the magnitude is 0.mant x 10^exp.
  if (exp >= 0 && exp <= decimals) {
    edit_general_fixed(out, v, width, decimals - exp);
    return;
  }
  edit_exponent(out, v, width, decimals, scale);
}

void edit_alpha(std::string& out, std::string_view text, int width) {
  if (width == 0) {
    out.append(text);
  } else if (static_cast<int>(text.size()) >= width) {
    out.append(text.substr(0, static_cast<std::size_t>(width)));
  } else {
    out.append(static_cast<std::size_t>(width) - text.size(), ' ');
    out.append(text);
  }
}

double as_real(const FormatItem& item) {
  switch (item.kind()) {
    case FormatItem::Kind::Integer: return static_cast<double>(item.integer());
    case FormatItem::Kind::Real: return item.real();
    case FormatItem::Kind::Truth: return item.truth() ? 1.0 : 0.0;
    case FormatItem::Kind::Text: return std::nan("");
  }
  return 0.0;
}

// An item of the wrong kind is written as well as it can be rather than
// breaking the record.
void edit_field(std::string& out, const Node& n, const FormatItem& item, int scale) {
  const int w = n.width;
  switch (n.op) {
    case Op::Integer:
      if (item.kind() == FormatItem::Kind::Integer) {
        edit_integer(out, item.integer(), w > 0 ? w : 12, n.min_digits);
      } else {
        const double r = as_real(item);
        if (!std::isfinite(r) || std::fabs(r) > 9.2e18) stars(out, w);
        else edit_integer(out, static_cast<long long>(r), w > 0 ? w : 12, n.min_digits);
      }
      break;
    case Op::Fixed: edit_fixed(out, as_real(item), w, n.decimals); break;
    case Op::Exponent: edit_exponent(out, as_real(item), w, n.decimals, scale); break;
    case Op::General: edit_general(out, as_real(item), w, n.decimals, scale); break;
    case Op::Alpha:
      if (item.kind() == FormatItem::Kind::Text) {
        edit_alpha(out, item.text(), w);
      } else {
        edit_alpha(out, free_form({item}).substr(1), w);
      }
      break;
    case Op::Logical: {
      const bool t = item.kind() == FormatItem::Kind::Truth ? item.truth() : as_real(item) != 0.0;
      edit_alpha(out, t ? "T" : "F", w > 0 ? w : 1);
      break;
    }
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Writing

class Writer {
 public:
  Writer(std::string& out, std::span<const FormatItem> items) : out_(out), items_(items) {}

  // Walks NODES once; false when it stopped for want of an item.
  bool walk(const std::vector<Node>& nodes) {
    for (const Node& n : nodes) {
      for (int r = 0; r < n.repeat; ++r) {
        if (!step(n)) return false;
      }
    }
    return true;
  }

  bool items_left() const { return next_ < items_.size(); }
  void new_line() { out_ += '\n'; }
  bool progressed_since(std::size_t mark) const { return next_ > mark; }
  std::size_t position() const { return next_; }

 private:
  std::string& out_;
  std::span<const FormatItem> items_;
  std::size_t next_ = 0;
  int scale_ = 0;

  bool step(const Node& n) {
    switch (n.op) {
      case Op::Group: return walk(n.children);
      case Op::Text: out_ += n.text; return true;
      case Op::Blanks: out_.append(static_cast<std::size_t>(n.width), ' '); return true;
      case Op::Slash: new_line(); return true;
      case Op::Scale: scale_ = n.width; return true;
      default:
        if (!takes_item(n.op)) return true;
        if (next_ >= items_.size()) return false;
        edit_field(out_, n, items_[next_++], scale_);
        return true;
    }
  }
};

}  // namespace

struct RecordLayout::Program {
  std::vector<Node> nodes;
  std::vector<Node> resumption;  // from the last top-level group (or the start) to the end
  bool has_data_field = false;
  std::string refusal;           // why the layout is not used; empty when it is
};

namespace {

unsigned long long saturated_add(unsigned long long a, unsigned long long b) {
  return a + b < a ? ~0ull : a + b;
}

unsigned long long saturated_mul(unsigned long long a, unsigned long long b) {
  return (b != 0 && a > ~0ull / b) ? ~0ull : a * b;
}

// An upper bound of the characters written and steps taken by one pass over
// NODES (texts of A fields without width count as the caller's own).
unsigned long long work_of(const std::vector<Node>& nodes) {
  unsigned long long total = 0;
  for (const Node& n : nodes) {
    unsigned long long one = 1;
    if (n.op == Op::Group) one = saturated_add(one, work_of(n.children));
    else if (n.op == Op::Text) one = saturated_add(one, n.text.size());
    else one = saturated_add(one, static_cast<unsigned long long>(std::max(n.width, 12)));
    total = saturated_add(total, saturated_mul(static_cast<unsigned long long>(n.repeat), one));
  }
  return total;
}

bool contains_data_field(const std::vector<Node>& nodes) {
  for (const Node& n : nodes) {
    if (takes_item(n.op)) return true;
    if (n.op == Op::Group && contains_data_field(n.children)) return true;
  }
  return false;
}

}  // namespace

RecordLayout::RecordLayout(std::string_view layout) : program_(std::make_unique<Program>()) {
  Parser parser(layout);
  program_->nodes = parser.parse();
  program_->refusal = parser.refusal();
  if (program_->refusal.empty() && work_of(program_->nodes) > kMostWork)
    program_->refusal = "more than 65536 characters in one pass";
  if (!program_->refusal.empty()) {
    program_->nodes.clear();
    return;
  }
  std::size_t resume_at = 0;
  for (std::size_t i = 0; i < program_->nodes.size(); ++i)
    if (program_->nodes[i].op == Op::Group) resume_at = i;
  program_->resumption.assign(program_->nodes.begin() + static_cast<std::ptrdiff_t>(resume_at),
                              program_->nodes.end());
  program_->has_data_field = contains_data_field(program_->nodes);
}

RecordLayout::~RecordLayout() = default;
RecordLayout::RecordLayout(RecordLayout&&) noexcept = default;
RecordLayout& RecordLayout::operator=(RecordLayout&&) noexcept = default;

std::string RecordLayout::format(std::span<const FormatItem> items) const {
  std::string out;
  format_into(out, items);
  return out;
}

std::string_view RecordLayout::refusal() const { return program_->refusal; }

void RecordLayout::format_into(std::string& out, std::span<const FormatItem> items) const {
  if (!program_->refusal.empty()) {
    out += "*** record layout refused: ";
    out += program_->refusal;
    return;
  }
  Writer w(out, items);
  if (!w.walk(program_->nodes)) return;
  if (!program_->has_data_field) return;
  while (w.items_left()) {
    const std::size_t mark = w.position();
    w.new_line();
    if (!w.walk(program_->resumption)) return;
    if (!w.progressed_since(mark)) return;  // a tail without data fields cannot use them up
  }
}

std::string format_record(std::string_view layout, std::span<const FormatItem> items) {
  // Layouts are few and fixed; each is parsed on its first use.
  static std::mutex mutex;
  static std::unordered_map<std::string, RecordLayout> cache;
  const RecordLayout* compiled;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(std::string(layout));
    if (it == cache.end()) it = cache.emplace(std::string(layout), RecordLayout(layout)).first;
    compiled = &it->second;
  }
  return compiled->format(items);
}

std::string free_form_real(double v) {
  if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
  const double m = std::fabs(v);
  std::string text = (m == 0.0 || (m >= 1e-3 && m < 1e7))
                         ? chars_of(v, std::chars_format::general, 7)
                         : chars_of(v, std::chars_format::scientific, 6);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

std::string free_form(std::span<const FormatItem> items) {
  // A number is set off from what stands before it by one blank, so that two
  // numbers, or a text and a number, never run together.
  std::string out = " ";
  auto separate = [&out] {
    if (out.back() != ' ') out += ' ';
  };
  for (const FormatItem& item : items) {
    switch (item.kind()) {
      case FormatItem::Kind::Text: out += item.text(); break;
      case FormatItem::Kind::Integer: separate(); out += std::to_string(item.integer()); break;
      case FormatItem::Kind::Real: separate(); out += free_form_real(item.real()); break;
      case FormatItem::Kind::Truth: separate(); out += item.truth() ? "T" : "F"; break;
    }
  }
  return out;
}

}  // namespace tolv
