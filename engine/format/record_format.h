// The record formatter: every line the engine writes to a file or to the
// fit log is laid out here, from a layout written in the engine's field
// notation, e.g.
//
//   format_record("(1X, I3, 1P, 7E11.3)", {set, y, xi, w})
//   format_record("(\" Npts = \", I4)", {npts})          // 10000 -> " Npts = ****"
//
// Fields, left to right: nX (n blanks); quoted text ("..." or '...', a doubled
// quote inside stands for one); Iw; Fw.d; Ew.d (0.ddd...E+xx); the scale
// prefixes 1P / 2P (and 0P) for the rest of the record; Gw.d; Aw; A; L1; "/"
// (ends the line; n slashes alone give n + 1 empty lines... see the notes in
// record_format.cpp); r(...) and rI5, r/ repeats.  When items remain after
// the last field, writing goes on in a new line from the last group (the
// innermost parenthesised group that closes last, or the whole layout); when
// the items run out, the line ends before the next field that takes an item,
// so text and blanks before that field are still written.  A number too wide
// for its field is written as w asterisks.
//
// The result holds the record's lines separated by '\n', without a final one.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

// The truth value of an L field.
struct Logical {
  bool value;
};

// One item of a record: an integer, a real number, a text or a truth value.
class FormatItem {
 public:
  enum class Kind { Integer, Real, Text, Truth };

  FormatItem(int v) : kind_(Kind::Integer), integer_(v) {}
  FormatItem(long v) : kind_(Kind::Integer), integer_(v) {}
  FormatItem(long long v) : kind_(Kind::Integer), integer_(v) {}
  FormatItem(unsigned v) : kind_(Kind::Integer), integer_(v) {}
  FormatItem(double v) : kind_(Kind::Real), real_(v) {}
  FormatItem(float v) : kind_(Kind::Real), real_(v) {}
  FormatItem(std::string_view v) : kind_(Kind::Text), text_(v) {}
  FormatItem(const char* v) : kind_(Kind::Text), text_(v) {}
  FormatItem(const std::string& v) : kind_(Kind::Text), text_(v) {}
  FormatItem(Logical v) : kind_(Kind::Truth), truth_(v.value) {}

  Kind kind() const { return kind_; }
  long long integer() const { return integer_; }
  double real() const { return real_; }
  std::string_view text() const { return text_; }
  bool truth() const { return truth_; }

 private:
  Kind kind_;
  long long integer_ = 0;
  double real_ = 0.0;
  std::string_view text_;  // refers to the caller's text for the call's duration
  bool truth_ = false;
};

// A layout parsed once, for records written many times (plot files, tables).
class RecordLayout {
 public:
  explicit RecordLayout(std::string_view layout);
  ~RecordLayout();
  RecordLayout(RecordLayout&&) noexcept;
  RecordLayout& operator=(RecordLayout&&) noexcept;

  std::string format(std::span<const FormatItem> items) const;
  std::string format(std::initializer_list<FormatItem> items) const {
    return format(std::span<const FormatItem>(items.begin(), items.size()));
  }
  // Appends to OUT instead of returning a new string (no allocation once OUT
  // has grown to the record's size).
  void format_into(std::string& out, std::span<const FormatItem> items) const;

  // Why the layout is refused, empty when it is not.  A refused layout (a
  // width, repeat count or scale factor above 1000, more than 100 decimals,
  // groups nested more than 16 deep, or more than 65536 characters in one
  // pass) formats as the one line "*** record layout refused: " and the
  // reason, whatever the items.
  std::string_view refusal() const;

  struct Program;  // the parsed layout

 private:
  std::unique_ptr<Program> program_;
};

// Formats with a layout parsed on first use and kept for later calls.
std::string format_record(std::string_view layout, std::span<const FormatItem> items);
inline std::string format_record(std::string_view layout, std::initializer_list<FormatItem> items) {
  return format_record(layout, std::span<const FormatItem>(items.begin(), items.size()));
}

// A free-form line: one blank, then the items one after another: texts as they
// stand, integers in plain digits, real numbers in the engine's free format
// (see free_form_real); a number follows a blank, one being added when what
// stands before it does not end in one.
std::string free_form(std::span<const FormatItem> items);
inline std::string free_form(std::initializer_list<FormatItem> items) {
  return free_form(std::span<const FormatItem>(items.begin(), items.size()));
}
// The free format of a real number in a free-form line.
std::string free_form_real(double v);

}  // namespace tolv
