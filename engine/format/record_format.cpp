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

#include "format/decimal_rounding.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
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

void right_aligned(std::string& out, std::string_view text, int width) {
  if (width <= 0 || text.size() > static_cast<std::size_t>(width)) {
    stars(out, width);
    return;
  }
  out.append(static_cast<std::size_t>(width) - text.size(), ' ');
  out.append(text);
}

// The text of one number field, built on the stack: the fields of a record
// are written by the thousand and none is longer than a fixed-point number
// with 309 digits and a hundred decimals.  Room before the text takes the
// blanks of a right-aligned field, so that it goes into the record in one
// piece.
class FieldText {
 public:
  void put(char c) { text_[end_++] = c; }
  void put(const char* s, std::size_t n) {
    std::memcpy(text_ + end_, s, n);
    end_ += n;
  }
  void put(std::size_t n, char c) {
    std::memset(text_ + end_, c, n);
    end_ += n;
  }
  // Removes the character AT places from the start.
  void erase_at(std::size_t at) {
    std::memmove(text_ + kRoom + at, text_ + kRoom + at + 1, end_ - kRoom - at - 1);
    --end_;
  }
  std::size_t size() const { return end_ - kRoom; }
  std::string_view view() const { return {text_ + kRoom, size()}; }

  // Appends the text right-aligned in WIDTH columns, or WIDTH asterisks when
  // it does not fit.
  void write_right_aligned(std::string& out, int width) {
    if (width <= 0 || size() > static_cast<std::size_t>(width) || static_cast<std::size_t>(width) - size() > kRoom) {
      right_aligned(out, view(), width);
      return;
    }
    const std::size_t pad = static_cast<std::size_t>(width) - size();
    std::memset(text_ + kRoom - pad, ' ', pad);
    out.append(text_ + kRoom - pad, static_cast<std::size_t>(width));
  }

 private:
  static constexpr std::size_t kRoom = 64;
  char text_[kRoom + decimal::kMostFixedChars + 16];
  std::size_t end_ = kRoom;
};

bool non_finite(std::string& out, double v, int width) {
  if (std::isfinite(v)) return false;
  const char* text = std::isnan(v) ? "NaN" : (v < 0 ? (width >= 9 ? "-Infinity" : "-Inf")
                                                    : (width >= 8 ? "Infinity" : "Inf"));
  right_aligned(out, text, width);
  return true;
}

// Iw.m: at least M digits, with leading zeros; Iw.0 writes a zero as blanks.
void edit_integer(std::string& out, long long v, int width, int min_digits) {
  char buf[24];
  const char* end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  const bool negative = v < 0;
  const char* digits = negative ? buf + 1 : buf;
  std::size_t count = static_cast<std::size_t>(end - digits);
  if (min_digits == 0 && v == 0) count = 0;
  FieldText text;
  if (negative) text.put('-');
  if (count < static_cast<std::size_t>(min_digits)) text.put(static_cast<std::size_t>(min_digits) - count, '0');
  text.put(digits, count);
  text.write_right_aligned(out, width);
}

// Numbers are rounded half away from zero on their exact binary value, so
// 21.125 shows as 2.113E+01 and 0.125 as 0.13 in a two-decimal field (see
// decimal_rounding.h).

bool written_negative(double v) { return std::signbit(v) && v != 0.0; }

// Fixed point: the sign only for a negative number; the zero before the
// point is dropped when the field has no room for it.
FieldText fixed_text(double v, int width, int decimals) {
  char digits[decimal::kMostFixedChars];
  const std::size_t whole = decimal::fixed(v, decimals, digits);
  const std::size_t frac = static_cast<std::size_t>(std::clamp(decimals, 0, kMostDecimals));
  FieldText text;
  if (written_negative(v)) text.put('-');
  const bool lone_zero = whole == 1 && digits[0] == '0';
  if (!(lone_zero && decimals > 0 && text.size() + whole + 1 + frac > static_cast<std::size_t>(std::max(width, 0))))
    text.put(digits, whole);
  text.put('.');
  text.put(digits + whole, frac);
  return text;
}

void edit_fixed(std::string& out, double v, int width, int decimals) {
  if (non_finite(out, v, width)) return;
  fixed_text(v, width, decimals).write_right_aligned(out, width);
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
  char mant[decimal::kMostSignificant];
  int exp = 0;
  decimal::significant(v, digits, mant, exp);
  if (v != 0.0) exp -= scale;
  const int magnitude = std::abs(exp);
  if (magnitude > 999) {
    stars(out, width);
    return;
  }
  FieldText text;
  if (written_negative(v)) text.put('-');
  const std::size_t body_at = text.size();
  if (scale <= 0) {
    text.put("0.", 2);
    text.put(static_cast<std::size_t>(-scale), '0');
    text.put(mant, static_cast<std::size_t>(std::max(after, 0)));
  } else {
    text.put(mant, static_cast<std::size_t>(before));
    text.put('.');
    text.put(mant + before, static_cast<std::size_t>(digits - before));
  }
  if (magnitude <= 99) {
    text.put('E');
    text.put(exp < 0 ? '-' : '+');
  } else {
    text.put(exp < 0 ? '-' : '+');
    text.put(static_cast<char>('0' + magnitude / 100));
  }
  text.put(static_cast<char>('0' + magnitude / 10 % 10));
  text.put(static_cast<char>('0' + magnitude % 10));
  if (static_cast<int>(text.size()) > width && scale <= 0) text.erase_at(body_at);  // the optional leading zero
  text.write_right_aligned(out, width);
}

// General form: fixed point with D significant digits followed by four
// blanks when the rounded magnitude lies in [0.1, 10^D), exponent form under
// the record's scale otherwise.
// The fixed-point form of a G field: the number in the first W - 4 columns,
// then four blanks; stars over the whole field when the number does not fit.
void edit_general_fixed(std::string& out, double v, int width, int decimals) {
  FieldText text = fixed_text(v, width - 4, decimals);
  if (width < 5 || static_cast<int>(text.size()) > width - 4) {
    stars(out, width);
    return;
  }
  text.write_right_aligned(out, width - 4);
  out.append(4, ' ');
}

void edit_general(std::string& out, double v, int width, int decimals, int scale) {
  if (non_finite(out, v, width)) return;
  if (v == 0.0) {
    edit_general_fixed(out, 0.0, width, decimals > 0 ? decimals - 1 : 0);
    return;
  }
  char mant[decimal::kMostSignificant];
  int exp = 0;
  decimal::significant(v, decimals, mant, exp);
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

namespace {

// Looks a layout up by its text without copying it into a string first.
struct LayoutHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

std::string format_record(std::string_view layout, std::span<const FormatItem> items) {
  // Layouts are few and fixed; each is parsed on its first use.
  static std::mutex mutex;
  static std::unordered_map<std::string, RecordLayout, LayoutHash, std::equal_to<>> cache;
  const RecordLayout* compiled;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(layout);
    if (it == cache.end()) it = cache.emplace(std::string(layout), RecordLayout(layout)).first;
    compiled = &it->second;
  }
  return compiled->format(items);
}

std::string free_form_real(double v) {
  if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
  const double m = std::fabs(v);
  std::string text = (m == 0.0 || (m >= 1e-3 && m < 1e7))
                         ? decimal::chars_of(v, std::chars_format::general, 7)
                         : decimal::chars_of(v, std::chars_format::scientific, 6);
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
