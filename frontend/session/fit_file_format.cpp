/*
 * Translates between the analysis in the store and the keys of a fit-file, with FitFileState in
 * the middle. On saving, capture_fit_file_state collects the state and fit_file_entries turns it
 * into an ordered list of sections, keys and values. On reading, read_fit_file checks the model
 * sizes first, then the other sections, and returns either a full state or the first fault it
 * meets. Both directions share the helpers that name and count keys, so changing one of those
 * changes what is written and what is accepted together.
 */
#include "session/fit_file_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <QFile>
#include <QRegularExpression>

#include "common/data_store.h"
#include "common/number_text.h"
#include "common/param_layout.h"
#include "common/pattern_format.h"
#include "common/usable_factor.h"
#include "datasets/active_set_choice.h"
#include "datasets/global_limits.h"
#include "profile_document.h"

namespace tolv::front {

// ---- Numbers -----------------------------------------------------------------

QString decimal_text(double v) {
  // Zero and non-finite values leave early: negative zero also becomes "0", and the text of an
  // infinity or NaN has no exponent part for the steps below to split.
  if (v == 0.0 || !std::isfinite(v)) return v == 0.0 ? QStringLiteral("0") : QString::number(v);
  // Fifteen significant digits, as the exponent form gives them: the rounded
  // value decides the exponent (9.9999999999999999 becomes 10).
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14E", std::fabs(v));
  const QString text = QString::fromLatin1(buf);
  const qsizetype e_at = text.indexOf(u'E');
  // Digits and exponent are handled apart from here on: 0.00015 prints as 1.50000000000000E-04,
  // which leaves the digits "15" and the exponent -4 once the zeros are chopped.
  QString digits = text.left(e_at).remove(u'.');
  const int exponent = text.mid(e_at + 1).toInt();
  while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);

  QString out;
  if (exponent >= -4 && exponent < 15) {
    if (exponent >= 0) {
      // The whole part has exponent + 1 digits. 12.5 (digits "125", exponent 1) splits into "12"
      // and "5"; 1200 (digits "12", exponent 3) has lost its zeros to the chopping and gets them
      // back from the padding.
      const QString whole = digits.left(exponent + 1).leftJustified(exponent + 1, u'0');
      const QString fraction = digits.mid(exponent + 1);
      out = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    } else {
      // An exponent of -4 puts three zeros between the point and the digits, so "15" becomes
      // 0.00015; with -1 there are none, as in 0.985.
      out = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    }
  } else {
    out = digits.left(1);
    if (digits.size() > 1) out += u'.' + digits.mid(1);
    // The exponent has at least two digits, as in 1.5E-05, and takes more when it needs them.
    out += QLatin1String(exponent < 0 ? "E-" : "E+") +
           QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
  }
  return v < 0 ? u'-' + out : out;
}

// std::nearbyint rounds halves to even in the default rounding mode.
double xi_low_bound(double xi) { return std::nearbyint((xi - 0.000005) * 100000.0) / 100000.0; }

// Half a unit of the fifth decimal is added before rounding to nearest, which makes it a rounding
// up: 1.234561 becomes 123456.6, then 123457, then 1.23457. The low bound subtracts the same half
// unit and gives 1.23456 for that value.
double xi_high_bound(double xi) { return std::nearbyint((xi + 0.000005) * 100000.0) / 100000.0; }

// Text after the number is ignored, so "12.5 abc" gives 12.5. A number too large for a double
// comes out of the conversion as infinity and is returned as 0.
double leading_number(const QString& text) {
  static const QRegularExpression number(
      QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
  const QRegularExpressionMatch match = number.match(text);
  if (!match.hasMatch()) return 0;
  const double v = match.captured(1).toDouble();
  return std::isfinite(v) ? v : 0;
}

// Numbers 3 and 17 alone give "00030017" followed by 72 blanks. FIRST is a 0-based index into
// NUMBERS; at or past the end the field is all blanks.
std::string left_out_key_value(const std::vector<int32_t>& numbers, std::size_t first) {
  std::string value;
  const std::size_t last = std::min(numbers.size(), first + kLeftOutPerKey);
  for (std::size_t i = first; i < last; ++i) {
    char buf[16];
    // Four is only the minimum width: 10000 would print five digits and shift every group after
    // it. capture_fit_file_state refuses such numbers before they get here.
    std::snprintf(buf, sizeof buf, "%04d", static_cast<int>(numbers[i]));
    value += buf;
  }
  value.resize(kLeftOutPerKey * kLeftOutDigits, ' ');
  return value;
}

std::string file_section(int s) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "File%02d", s);
  return buf;
}

std::string left_out_key(int g) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "del_pts%03d", g);
  return buf;
}

// Rounds up to whole keys: 20 numbers take one key, 21 take two, and 0 or less takes none.
int left_out_keys(int number_deleted) {
  return number_deleted > 0 ? (number_deleted - 1) / kLeftOutPerKey + 1 : 0;
}

// ---- Parameter keys --------------------------------------------------------------

namespace {

int per_set_keys(const FitFileState& s) { return s.params_per_ds * s.maximum_ds; }

int all_param_keys(const FitFileState& s) { return per_set_keys(s) + s.general_params; }

}  // namespace

// With a maximum_ds of 3, column 1 at active position 2 has index 1 * 3 + 2 = 5, which is Par006.
// slot_of_param_key undoes this numbering, so the two must change together.
int per_set_param_key(const FitFileState& s, int p, int d) { return p * s.maximum_ds + d; }

int general_param_key(const FitFileState& s, int g) { return per_set_keys(s) + g; }

// Splits the index back into column and position, or into a general parameter once it is past the
// per-set keys. The test of maximum_ds also keeps the division below from dividing by zero.
std::optional<int> slot_of_param_key(const FitFileState& s, int k) {
  if (k < 0 || s.maximum_ds <= 0) return std::nullopt;
  if (k < per_set_keys(s)) {
    const int p = k / s.maximum_ds;
    const int d = k % s.maximum_ds;
    // The file's numbering follows the model sizes while the slots follow the engine's fixed
    // layout, so a key may lie outside that layout and then has no slot. set_param_slot takes the
    // position counted from 1, hence d + 1.
    if (p < kEngineRowsPerSet && d < kEngineSetStride) return set_param_slot(p, d + 1);
    return std::nullopt;
  }
  const int g = k - per_set_keys(s);
  if (g < s.general_params && g < kEngineGeneralParams) return general_param_slot(g);
  return std::nullopt;
}

// ---- Capture ------------------------------------------------------------------------

std::variant<FitFileState, CaptureRefusal> capture_fit_file_state(const Module1& m,
                                                                  const ParamVector& values,
                                                                  const QString& own_path,
                                                                  const QDateTime& saved_at) {
  FitFileState s;
  s.own_path = own_path;
  s.saved_at = saved_at;
  s.out_file = m.OutFileName;
  s.maximum_ds = m.MaximumDS;
  s.params_per_ds = m.ParamsPerDS;
  s.general_params = m.GeneralParams;

  int32_t o = 0;  // records of the data sets before this one
  for (int i = 1; i <= m.NumDataSets && i <= kMaxSets; ++i) {
    FitFileSet f;
    f.name = m.FileNames(i - 1);
    f.speed_factor = m.SpeedFactor(i - 1);
    f.conc_factor = m.ConcFactor(i - 1);
    // Any non-zero flag is stored as -1, the same form read_set produces, so that written and
    // reread states compare equal in this field.
    f.active = m.DataSetActive(i) != 0 ? -1 : 0;
    const int32_t points = m.PointsInSet(i);
    // The range is cut to the points that exist. A range of 0 to 500 in a set of 120 points
    // becomes 1 to 120; a set without points ends up with first above last.
    const int32_t first = std::max(m.RangeFirst(i), 1);
    const int32_t last = std::min(m.RangeLast(i), points);
    if (first <= last) {
      // The points themselves, not a copy of their XI that may have been
      // rounded on its way.
      f.xi_low = xi_low_bound(m.AllPoints(o + first).Xi);
      f.xi_high = xi_high_bound(m.AllPoints(o + last).Xi);
    } else {
      // No point lies in the range, so there is no XI to take the bounds from and the store's own
      // limits serve instead.
      f.xi_low = xi_low_bound(m.XiLow(i));
      f.xi_high = xi_high_bound(m.XiHigh(i));
    }
    for (int32_t p = first; p <= last; ++p) {
      // A negative weight marks a point as left out. Only points inside the range are looked at,
      // in ascending order, which gives left_out its order.
      if (m.AllPoints(o + p).Weight >= 0) continue;
      // The refusal carries the first number that does not fit and discards everything collected
      // so far, so the caller never gets a partial state.
      if (p > kLargestLeftOutNumber) return CaptureRefusal{i, p};
      f.left_out.push_back(p);
    }
    s.sets.push_back(std::move(f));
    // Advances by all points of the set, not just those in its range, because AllPoints holds the
    // sets one after the other in full.
    o += points;
  }

  s.lower_limit = m.LowerLimit;
  s.upper_limit = m.UpperLimit;
  // The clamp keeps a negative count from turning into a huge unsigned size. Keys without a slot
  // keep the 0.0 given here and are still written, so the Par numbers run without gaps.
  s.params.assign(static_cast<std::size_t>(std::max(0, all_param_keys(s))), 0.0);
  for (int k = 0; k < all_param_keys(s); ++k)
    if (const std::optional<int> slot = slot_of_param_key(s, k))
      s.params[static_cast<std::size_t>(k)] = values(*slot);
  // The flags start at column 2, so element 0 belongs to K02. The contains test comes first
  // because params_per_ds may reach past the bounds of the store's array.
  for (int p = 2; p < s.params_per_ds; ++p)
    s.common_k.push_back(decltype(m.CommonK)::contains(p) && m.CommonK(p) != 0 ? 1 : 0);
  return s;
}

// ---- Writing ------------------------------------------------------------------------

namespace {

// Text goes out in the system's local 8-bit encoding; ProfileReader converts back with the
// matching call.
std::string bytes(const QString& text) { return text.toLocal8Bit().toStdString(); }

std::string number(long long v) { return std::to_string(v); }

// DIGITS is a printf format and must hold exactly one int conversion, such as "%03d".
std::string numbered(const char* prefix, const char* digits, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, digits, n);
  return prefix + std::string(buf);
}

// Keys are numbered from 1 and indexes from 0: index 0 is Par001.
std::string param_key(int k) { return numbered("Par", "%03d", k + 1); }

std::string same_k_key(int p) { return numbered("K", "%02d", p); }

// The 127-character field of a name, its trailing blanks included.
std::string name_field(const QString& name) {
  // The length is measured after conversion because the field counts bytes, and one character can
  // take several of them.
  std::string field = bytes(name);
  if (field.size() < static_cast<std::size_t>(kNameLength)) field.resize(kNameLength, ' ');
  return field;
}

const char kCreation[] = "Creation";
const char kFileCount[] = "FileCount";
const char kModel[] = "FittingModelGeneric-2";
const char kLimits[] = "Global Limits";
const char kParams[] = "Fitting Parameters";
const char kSameKs[] = "SameKs";

}  // namespace

// The list is in file order, and number_deleted and the left-out keys of a set must agree because
// read_left_out works out from the count how many keys to ask for.
std::vector<ProfileEntry> fit_file_entries(const FitFileState& s) {
  std::vector<ProfileEntry> e;
  auto add = [&e](const std::string& section, const std::string& key, const std::string& value) {
    e.push_back(ProfileEntry{section, key, value});
  };
  add(kCreation, "File", bytes(s.own_path));
  add(kCreation, "Date", bytes(s.saved_at.toString(QStringLiteral("MM-dd-yyyy"))));
  add(kCreation, "Time", bytes(s.saved_at.toString(QStringLiteral("hh:mm:ss"))));
  add(kCreation, "OutFile", bytes(s.out_file));
  add(kFileCount, "number", number(static_cast<long long>(s.sets.size())));
  add(kModel, "MaximumDS", number(s.maximum_ds));
  add(kModel, "ParamsPerDS", number(s.params_per_ds));
  add(kModel, "GeneralParams", number(s.general_params));

  for (std::size_t i = 0; i < s.sets.size(); ++i) {
    const FitFileSet& f = s.sets[i];
    const std::string section = file_section(static_cast<int>(i) + 1);
    add(section, "name", name_field(f.name));
    add(section, "speed_factor", bytes(decimal_text(f.speed_factor)));
    add(section, "conc_factor", bytes(decimal_text(f.conc_factor)));
    add(section, "file_active", number(f.active));
    add(section, "XI_low", bytes(decimal_text(f.xi_low)));
    add(section, "XI_high", bytes(decimal_text(f.xi_high)));
    const int deleted = static_cast<int>(f.left_out.size());
    add(section, "number_deleted", number(deleted));
    // 45 left-out points give three keys that start at elements 0, 20 and 40; a set with none left
    // out gets no such key.
    for (int g = 1; g <= left_out_keys(deleted); ++g)
      add(section, left_out_key(g),
          left_out_key_value(f.left_out, static_cast<std::size_t>(kLeftOutPerKey) * (g - 1)));
  }

  add(kLimits, "LowerLimit", bytes(format_signed_exponent(s.lower_limit)));
  add(kLimits, "UpperLimit", bytes(format_signed_exponent(s.upper_limit)));
  for (std::size_t k = 0; k < s.params.size(); ++k)
    add(kParams, param_key(static_cast<int>(k)), bytes(format_signed_exponent(s.params[k])));
  // Element 0 of common_k is column 2, the same offset with which it is collected and read back.
  for (std::size_t i = 0; i < s.common_k.size(); ++i)
    add(kSameKs, same_k_key(static_cast<int>(i) + 2), number(s.common_k[i]));
  return e;
}

// ---- Reading ------------------------------------------------------------------------

namespace {

// Must stay larger than the 80 characters of a full left-out key, or the last groups of such a key
// would be cut off and read as damage.
constexpr std::size_t kValueBuffer = 96;
constexpr std::size_t kNameBuffer = kNameLength + 1;  // a whole 127-character name

// The fit-file, read once and then asked for its keys.  A file that cannot
// be read gives every key its default, as a missing one does.
class ProfileReader {
 public:
  explicit ProfileReader(const QString& path)
      : doc_(desktop::load_profile(QFile::encodeName(path).toStdString()).document) {}

  int32_t integer(const char* section, const std::string& key, int32_t def) const {
    return doc_.integer(section, key, def);
  }
  QString text(const std::string& section, const std::string& key, const char* def = "",
               std::size_t buffer = kValueBuffer) const {
    return QString::fromLocal8Bit(bytes(section, key, def, buffer));
  }
  std::string bytes(const std::string& section, const std::string& key, const char* def = "",
                    std::size_t buffer = kValueBuffer) const {
    return doc_.text(section, key, def, buffer);
  }
  // The value as it stands, quotes kept: empty when the key is missing.
  QString raw(const std::string& section, const std::string& key) const {
    return QString::fromLocal8Bit(doc_.value(section, key).value_or(std::string()));
  }

 private:
  desktop::ProfileDocument doc_;
};

FitFileFault damaged(const std::string& section, const std::string& key) {
  return FitFileFault{FitFileFault::kDamaged, QString::fromStdString(section),
                      QString::fromStdString(key)};
}

// At most nine digits are taken, so the toInt calls that follow cannot overflow: 999999999 is
// below the 32-bit limit of 2147483647. Empty text is no number.
bool is_whole_number(const QString& text, bool signed_allowed) {
  static const QRegularExpression unsigned_digits(QStringLiteral("^\\d{1,9}$"));
  static const QRegularExpression signed_digits(QStringLiteral("^[+-]?\\d{1,9}$"));
  return (signed_allowed ? signed_digits : unsigned_digits).match(text.trimmed()).hasMatch();
}

// The four digits at AT of TEXT as a number, or nothing when they are not
// four digits.  (Tens of thousands of these make up a large fit-file.)
std::optional<int32_t> four_digit_number(const std::string& text, std::size_t at) {
  if (text.size() < at + kLeftOutDigits) return std::nullopt;
  int32_t n = 0;
  for (std::size_t i = at; i < at + kLeftOutDigits; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

// The left-out point numbers of one section: NUMBER_DELETED of them, 20 to
// a key, each four digits and at least 1.
std::optional<FitFileFault> read_left_out(const ProfileReader& in, const std::string& section,
                                          int number_deleted, std::vector<int32_t>& out) {
  // The key count comes from number_deleted alone; left-out keys beyond it are not looked at.
  const int keys = left_out_keys(number_deleted);
  out.reserve(static_cast<std::size_t>(number_deleted));
  for (int g = 1; g <= keys; ++g) {
    const std::string key = left_out_key(g);
    const std::string value = in.bytes(section, key);
    // Every key but the last must be full. With 45 numbers there are three keys, and the last
    // holds 45 - 20 * 2 = 5.
    const int groups = g < keys ? kLeftOutPerKey : number_deleted - kLeftOutPerKey * (keys - 1);
    for (int l = 0; l < groups; ++l) {
      const std::optional<int32_t> n = four_digit_number(value, static_cast<std::size_t>(l * kLeftOutDigits));
      if (!n || *n < 1) return damaged(section, key);
      out.push_back(*n);
    }
  }
  return std::nullopt;
}

// Fills F key by key and stops at the first bad one, returning its section and key. F is then only
// partly filled and must be dropped, as read_fit_file does.
std::optional<FitFileFault> read_set(const ProfileReader& in, int c, FitFileSet& f) {
  const std::string section = file_section(c);
  // Trimming removes the blanks that name_field added to fill the field.
  f.name = in.text(section, "name", "", kNameBuffer).trimmed();

  // Factors must also pass is_usable_factor, whereas the XI bounds below need only be numbers.
  auto factor = [&](const char* key, double& into) -> bool {
    const std::optional<double> v = read_number(in.text(section, key));
    if (!v || !is_usable_factor(*v)) return false;
    into = *v;
    return true;
  };
  auto any_number = [&](const char* key, double& into) -> bool {
    const std::optional<double> v = read_number(in.text(section, key));
    if (!v) return false;
    into = *v;
    return true;
  };
  if (!factor("speed_factor", f.speed_factor)) return damaged(section, "speed_factor");
  if (!factor("conc_factor", f.conc_factor)) return damaged(section, "conc_factor");
  // A missing flag reads as active, as does any whole number but 0.
  const QString active = in.raw(section, "file_active");
  // The raw text is tested so that a missing flag can be told from a bad one: empty is accepted,
  // "yes" is damage.
  if (!active.isEmpty() && !is_whole_number(active, true)) return damaged(section, "file_active");
  f.active = active.isEmpty() || active.toInt() != 0 ? -1 : 0;
  if (!any_number("XI_low", f.xi_low)) return damaged(section, "XI_low");
  if (!any_number("XI_high", f.xi_high)) return damaged(section, "XI_high");

  const QString deleted = in.text(section, "number_deleted");
  if (!is_whole_number(deleted, false)) return damaged(section, "number_deleted");
  const int number_deleted = deleted.trimmed().toInt();
  // Three-digit key numbers allow 999 * 20 = 19980 points. The test comes before read_left_out
  // reserves memory for that many.
  if (number_deleted > kLargestLeftOutKey * kLeftOutPerKey) return damaged(section, "number_deleted");
  return read_left_out(in, section, number_deleted, f.left_out);
}

}  // namespace

// The steps build on each other: the sizes fix how many parameters there are, and the count fixes
// how many sections to read. M is only compared against, never changed.
std::variant<FitFileState, FitFileFault> read_fit_file(const QString& path, const Module1& m) {
  const ProfileReader in(path);
  FitFileState s;
  s.own_path = in.text(kCreation, "File", "", 1024);
  s.out_file = in.text(kCreation, "OutFile", "", 1024);
  s.saved_at = QDateTime(QDate::fromString(in.text(kCreation, "Date"), QStringLiteral("MM-dd-yyyy")),
                         QTime::fromString(in.text(kCreation, "Time"), QStringLiteral("hh:mm:ss")));

  // Sizes default to 0, so an unreadable file or one of another kind normally ends as a version
  // mismatch and not as damage.
  s.maximum_ds = in.integer(kModel, "MaximumDS", 0);
  s.params_per_ds = in.integer(kModel, "ParamsPerDS", 0);
  s.general_params = in.integer(kModel, "GeneralParams", 0);
  // Equal sizes mean that Par numbers stand for the same parameters here as when they were
  // written, and that the vectors below are sized by the program's own values.
  if (s.maximum_ds != m.MaximumDS || s.params_per_ds != m.ParamsPerDS ||
      s.general_params != m.GeneralParams)
    return FitFileFault{FitFileFault::kVersionMismatch, {}, {}};

  // Read raw to keep the cases apart: a missing number, 0 or -3 is kNoFileCount, while text such
  // as "abc" is damage.
  const QString count_text = in.raw(kFileCount, "number");
  if (count_text.isEmpty()) return FitFileFault{FitFileFault::kNoFileCount, {}, {}};
  if (!is_whole_number(count_text, true)) return damaged(kFileCount, "number");
  const int count = count_text.toInt();
  if (count <= 0) return FitFileFault{FitFileFault::kNoFileCount, {}, {}};
  if (count > m.MaximumDS || count > kMaxSets) return FitFileFault{FitFileFault::kTooManySets, {}, {}};

  std::vector<bool> active;
  for (int c = 1; c <= count; ++c) {
    FitFileSet f;
    if (std::optional<FitFileFault> fault = read_set(in, c, f)) return *fault;
    active.push_back(f.active != 0);
    s.sets.push_back(std::move(f));
  }
  // The same choices as the active-set dialog takes.
  if (!active_choice_refusal(active).isEmpty()) return damaged(file_section(1), "file_active");

  // The same limits as the limits dialog takes.
  const LimitsReading limits =
      read_limits(in.text(kLimits, "LowerLimit", "-1.0E+31"), in.text(kLimits, "UpperLimit", "+1.0E+31"));
  // The fault names the limit that was refused; whatever is not reported as the upper one is put
  // down to LowerLimit.
  if (!limits.limits)
    return damaged(kLimits, limits.refused == LimitsReading::Limit::kUpper ? "UpperLimit" : "LowerLimit");
  s.lower_limit = limits.limits->lower;
  s.upper_limit = limits.limits->upper;

  s.params.assign(static_cast<std::size_t>(all_param_keys(s)), 0.0);
  for (int k = 0; k < all_param_keys(s); ++k) {
    const std::optional<double> v = read_number(in.text(kParams, param_key(k)));
    if (!v) return damaged(kParams, param_key(k));
    s.params[static_cast<std::size_t>(k)] = *v;
  }
  // Unlike file_active, a flag missing here is damage, since empty text is no whole number. Any
  // value but 0 is stored as 1.
  for (int p = 2; p < s.params_per_ds; ++p) {
    const QString flag = in.text(kSameKs, same_k_key(p));
    if (!is_whole_number(flag, true)) return damaged(kSameKs, same_k_key(p));
    s.common_k.push_back(flag.trimmed().toInt() != 0 ? 1 : 0);
  }
  return s;
}

// Both names go in with one arg call, so a percent sign in the first is not taken for a place
// marker.
QString damaged_value_text(const FitFileFault& fault) {
  return QStringLiteral("The Fit-File is Damaged: [%1] %2 Does Not Hold a Usable Value!")
      .arg(fault.section, fault.key);
}

}  // namespace tolv::front
