// The fit-file codec on its own: the store's state turned into the file's
// sections, keys and values, and a file read back into that state with every
// value checked.
#include <functional>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/data_store.h"
#include "common/param_layout.h"
#include "session/fit_file_format.h"
#include "session/fit_file_writer.h"
#include "front_test_main.h"
#include "private_profile.h"

using namespace tolv::front;

namespace {

// A fixed time keeps the Creation section the same on each run. Month, day, hour, minute and
// second are single digits, so the expected "03-07-2026" and "09:05:02" also check the zero
// padding.
const QDateTime kSavedAt(QDate(2026, 3, 7), QTime(9, 5, 2));

// A store of SETS loaded data sets of POINTS points each, XI from 6.5 in
// steps of 0.001, every point kept, sizes 50, 6, 6, no limits.
Module1& store_of(int sets, int points) {
  // The result refers to the one shared store, so a second call wipes what an earlier call built,
  // and references from both calls see the new contents.
  reset_store();
  Module1& m = the_store();
  // The parameter count follows from these sizes: 50 sets times 6 parameters plus 6 general ones
  // makes 306.
  m.MaximumDS = 50;
  m.ParamsPerDS = 6;
  m.GeneralParams = 6;
  m.FirstGeneralParam = kFirstGeneralSlot;
  // Limits of this size mean "no limit"; the reader falls back to the same pair when a file has no
  // limits section.
  m.LowerLimit = -1e31;
  m.UpperLimit = 1e31;
  m.OutFileName = QStringLiteral("/data/run/out.log");
  m.NumDataSets = sets;
  // Records of the sets lie one after another in a single array counted from 1, and this counter
  // runs on across sets. With 10 points per set, set 2 fills records 11 to 20.
  int32_t r = 0;
  for (int s = 1; s <= sets; ++s) {
    // File names and factors are indexed from 0, while the point counts, ranges and active flags
    // are indexed from 1. Mixing the two shifts a value to the neighbouring set.
    m.FileNames(s - 1) = QStringLiteral("/data/run/scan%1.dat").arg(s);
    m.PointsInSet(s) = points;
    m.RangeFirst(s) = 1;
    m.RangeLast(s) = points;
    // An active set is stored as -1, an inactive one as 0.
    m.DataSetActive(s) = -1;
    m.SpeedFactor(s - 1) = 1.0;
    m.ConcFactor(s - 1) = 1.0;
    for (int p = 1; p <= points; ++p) {
      DataPoint& d = m.AllPoints(++r);
      d.Xi = 6.5 + 0.001 * (p - 1);
      d.Weight = 1.0;
      d.Conc = 0.5;
    }
    // The counter now stands on the set's last record, so the first is POINTS - 1 before it: for
    // set 2 of 10 points, 20 - 10 + 1 = 11. This needs at least one point per set.
    m.XiLow(s) = m.AllPoints(r - points + 1).Xi;
    m.XiHigh(s) = m.AllPoints(r).Xi;
  }
  m.NumPoints = r;
  return m;
}

void leave_out(Module1& m, int set, std::initializer_list<int> points) {
  // A negative weight marks a point as left out. Points count from 1 within their set, and
  // first_record() gives the number of records before the set: with 20000 points per set, point 7
  // of set 3 is record 40007. Calls add up, since nothing here puts a point back.
  for (int p : points) m.AllPoints(first_record(m, set) + p).Weight = -1;
}

// Runs the two steps of a save short of the disk: capture the store, then turn the capture into
// entries. A refused capture gives an empty list, which callers can tell from a real one because a
// file has at least its fixed sections.
std::vector<ProfileEntry> entries_of(const Module1& m) {
  auto captured = capture_fit_file_state(m, m.Params, QStringLiteral("/data/run/state.fit"), kSavedAt);
  if (!std::holds_alternative<FitFileState>(captured)) return {};
  return fit_file_entries(std::get<FitFileState>(captured));
}

// The value of SECTION / KEY among E, or "<none>".
std::string value_of(const std::vector<ProfileEntry>& e, const std::string& section,
                     const std::string& key) {
  for (const ProfileEntry& x : e)
    if (x.section == section && x.key == key) return x.value;
  // A marker instead of an empty string lets a table row state that a key is absent, as for
  // del_pts001 when no point is left out.
  return "<none>";
}

std::vector<std::string> keys_of(const std::vector<ProfileEntry>& e, const std::string& section) {
  std::vector<std::string> keys;
  for (const ProfileEntry& x : e)
    if (x.section == section) keys.push_back(x.key);
  return keys;
}

// Compares only with the section before, so a section that stops and starts again is listed twice.
// The order test thereby also shows that each section's keys stand together.
std::vector<std::string> sections_in_order(const std::vector<ProfileEntry>& e) {
  std::vector<std::string> sections;
  for (const ProfileEntry& x : e)
    if (sections.empty() || sections.back() != x.section) sections.push_back(x.section);
  return sections;
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The packed form of consecutive point numbers, four digits each with no separator: from 11, count
// 3, gives "001100120013".
std::string four_digit_run(int from, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += QStringLiteral("%1").arg(from + i, 4, 10, QLatin1Char('0')).toStdString();
  return s;
}

// ENTRIES saved as a fit-file is saved.
void write_entries(const QString& path, const std::vector<ProfileEntry>& entries) {
  // A true result from the writer means failure. QVERIFY returns from this helper only: the test
  // is marked as failed, but the calling function goes on.
  QVERIFY(!write_fit_file(path, entries));
}

// ENTRIES written one by one into the file, each write reading it anew.
void write_key_by_key(const QString& path, const std::vector<ProfileEntry>& entries) {
  for (const ProfileEntry& e : entries)
    tolv::desktop::WritePrivateProfileString(e.section, e.key, e.value, QFile::encodeName(path).toStdString());
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray bytes_of(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Text for a failure message, telling which value the reader refused; empty when the read
// succeeded.
QString fault_of(const std::variant<FitFileState, FitFileFault>& read) {
  if (const FitFileFault* f = std::get_if<FitFileFault>(&read))
    return QStringLiteral("fault %1: ").arg(f->kind) + damaged_value_text(*f);
  return {};
}

}  // namespace

// The tests follow the data in both directions: store to captured state to entries, entries to a
// file, and a file back to a state or a fault. They share the store, so each begins by building it
// anew with store_of().
class FitFileFormatTest : public QObject {
  Q_OBJECT

 private slots:
  // What the store's state becomes in the file, one case per behaviour.
  void state_to_keys() {
    struct Expect {
      std::string section, key, value;
    };
    // A case starts from a plain store of the given size, and the setup, which may be empty,
    // changes only what the case is about.
    struct Case {
      const char* name;
      int sets, points;
      std::function<void(Module1&)> setup;
      std::vector<Expect> expect;
    };
    // Text fields have fixed widths that the expected values spell out. A name is filled to 127
    // characters, so the 19 of "/data/run/scan2.dat" leave 108 blanks, and a del_pts field is
    // filled to 80, room for 20 points of four digits.
    const std::vector<Case> cases{
        {"three sets: their sections, the creation keys and the model sizes", 3, 10, {},
         {{"Creation", "File", "/data/run/state.fit"},
          {"Creation", "Date", "03-07-2026"},
          {"Creation", "Time", "09:05:02"},
          {"Creation", "OutFile", "/data/run/out.log"},
          {"FileCount", "number", "3"},
          {"FittingModelGeneric-2", "MaximumDS", "50"},
          {"File02", "name", "/data/run/scan2.dat" + blanks(127 - 19)},
          {"File03", "file_active", "-1"},
          {"File01", "number_deleted", "0"},
          {"File01", "del_pts001", "<none>"},
          {"Global Limits", "LowerLimit", "-1.000000E+31"},
          {"Global Limits", "UpperLimit", "+1.000000E+31"},
          {"SameKs", "K02", "0"}}},
        {"45 left-out points take keys of 20, 20 and 5", 1, 100,
         [](Module1& m) {
           // 45 points split into 20, 20 and 5; the last field holds 5 times 4 = 20 digits and 60
           // blanks. Numbering of the keys stops there, so no fourth key appears.
           for (int p = 11; p <= 55; ++p) leave_out(m, 1, {p});
         },
         {{"File01", "number_deleted", "45"},
          {"File01", "del_pts001", four_digit_run(11, 20)},
          {"File01", "del_pts002", four_digit_run(31, 20)},
          {"File01", "del_pts003", four_digit_run(51, 5) + blanks(60)},
          {"File01", "del_pts004", "<none>"}}},
        {"points 3, 17 and 120 in one padded field", 1, 200,
         [](Module1& m) { leave_out(m, 1, {3, 17, 120}); },
         {{"File01", "number_deleted", "3"}, {"File01", "del_pts001", "000300170120" + blanks(68)}}},
        {"left-out points outside the range are not listed", 1, 50,
         [](Module1& m) {
           // Of the four points only 5 lies within 5 to 40. The count must agree with the list, so
           // number_deleted is 1 and not 4.
           m.RangeFirst(1) = 5;
           m.RangeLast(1) = 40;
           leave_out(m, 1, {2, 5, 41, 45});
         },
         {{"File01", "number_deleted", "1"}, {"File01", "del_pts001", "0005" + blanks(76)}}},
        {"XI bounds rounded outward to five decimals, from the points themselves", 1, 3,
         [](Module1& m) {
           // The bounds come from the first and last points, not from the smallest and largest XI:
           // the middle point stays at 6.501 and plays no part. The first, 48.123456, goes down to
           // 48.12345 and the last, 48.123451, goes up to 48.12346. Rounding to nearest would give
           // the opposite pair.
           m.AllPoints(1).Xi = 48.123456;
           m.AllPoints(3).Xi = 48.123451;
           m.XiLow(1) = 48.1;  // a stale copy is not what is saved
         },
         {{"File01", "XI_low", "48.12345"}, {"File01", "XI_high", "48.12346"}}},
        {"factors to 15 significant digits, plain or in exponent form", 4, 5,
         [](Module1& m) {
           // The pairs sit on both sides of the change to exponent form: 123456789012345 has 15
           // digits and stays plain while 1e15 needs 16, and 0.0001 stays plain while 1.5e-5 does
           // not. The long factor ends in ...2346 because its sixteenth digit rounds the fifteenth
           // up.
           m.SpeedFactor(0) = 1.0;
           m.ConcFactor(0) = 0.985;
           m.SpeedFactor(1) = 1.5e-5;
           m.ConcFactor(1) = 1.23456789012345678;
           m.SpeedFactor(2) = 123456789012345.0;
           m.ConcFactor(2) = 1e15;
           m.SpeedFactor(3) = 0.0001;
           m.ConcFactor(3) = 2.0 / 3.0;
         },
         {{"File01", "speed_factor", "1"},
          {"File01", "conc_factor", "0.985"},
          {"File02", "speed_factor", "1.5E-05"},
          {"File02", "conc_factor", "1.23456789012346"},
          {"File03", "speed_factor", "123456789012345"},
          {"File03", "conc_factor", "1E+15"},
          {"File04", "speed_factor", "0.0001"},
          {"File04", "conc_factor", "0.666666666666667"}}},
        {"parameters by active position, limits and common K", 2, 5,
         [](Module1& m) {
           // Key numbers are group times 50 plus position: group 1, position 2 gives Par052, and
           // group 2, position 1 gives Par101. The general parameters follow the six groups, so
           // the first is 6 times 50 plus 1, Par301.
           m.Params(set_param_slot(1, 2)) = -1.8;
           m.Params(general_param_slot(0)) = 0.8;
           // Negative zero must be saved with a plus sign, the same text as ordinary zero.
           m.Params(set_param_slot(0, 1)) = -0.0;
           m.Params(set_param_slot(2, 1)) = 12345.678;
           // A common K may be flagged with 1 or -1 in the store; either is written as 1.
           m.CommonK(2) = 1;
           m.CommonK(5) = -1;
           m.DataSetActive(2) = 0;
           m.LowerLimit = 0.05;
         },
         {{"Fitting Parameters", "Par052", "-1.800000E+00"},
          {"Fitting Parameters", "Par301", "+8.000000E-01"},
          {"Fitting Parameters", "Par001", "+0.000000E+00"},
          {"Fitting Parameters", "Par101", "+1.234568E+04"},
          {"File02", "file_active", "0"},
          {"Global Limits", "LowerLimit", "+5.000000E-02"},
          {"SameKs", "K02", "1"},
          {"SameKs", "K05", "1"}}},
        {"points after more than 32767 records of the sets before", 3, 20000,
         [](Module1& m) { leave_out(m, 3, {7}); },
         {{"File03", "del_pts001", "0007" + blanks(76)}, {"File02", "number_deleted", "0"}}},
    };
    for (const Case& c : cases) {
      // The store is rebuilt for each case, so left-out points and limits of one case cannot reach
      // the next.
      Module1& m = store_of(c.sets, c.points);
      if (c.setup) c.setup(m);
      const std::vector<ProfileEntry> e = entries_of(m);
      // An empty list means the capture was refused; without this check each key would merely be
      // reported as missing.
      QVERIFY2(!e.empty(), c.name);
      for (const Expect& x : c.expect)
        QVERIFY2(value_of(e, x.section, x.key) == x.value,
                 qPrintable(QStringLiteral("%1: [%2] %3 = \"%4\"")
                                .arg(QString::fromLatin1(c.name), QString::fromStdString(x.section),
                                     QString::fromStdString(x.key),
                                     QString::fromStdString(value_of(e, x.section, x.key)))));
    }
  }

  void sections_and_keys_in_their_order() {
    const std::vector<ProfileEntry> e = entries_of(store_of(3, 10));
    QCOMPARE(sections_in_order(e),
             (std::vector<std::string>{"Creation", "FileCount", "FittingModelGeneric-2", "File01",
                                       "File02", "File03", "Global Limits", "Fitting Parameters",
                                       "SameKs"}));
    // With no point left out the section ends at number_deleted; del_pts keys would come after it.
    QCOMPARE(keys_of(e, "File01"),
             (std::vector<std::string>{"name", "speed_factor", "conc_factor", "file_active",
                                       "XI_low", "XI_high", "number_deleted"}));
    const std::vector<std::string> params = keys_of(e, "Fitting Parameters");
    // 50 times 6 plus 6. The unused sets get keys too, since only 3 of the 50 are loaded here.
    QCOMPARE(params.size(), std::size_t(306));
    QCOMPARE(params.front(), std::string("Par001"));
    QCOMPARE(params.back(), std::string("Par306"));
    // The numbering begins at 2; there is no K01.
    QCOMPARE(keys_of(e, "SameKs"), (std::vector<std::string>{"K02", "K03", "K04", "K05"}));
  }

  // With the built-in sizes the file's keys follow the program's own stride
  // (15) while the values come from the engine's slots.
  void parameter_keys_follow_the_saved_sizes() {
    Module1& m = store_of(2, 5);
    // Changed after the store is built, so only the key numbering sees the smaller size. Position
    // 2 of group 1 becomes 15 + 2 = Par017, the last general parameter 6 times 15 + 6 = Par096,
    // and there are 96 keys in place of 306.
    m.MaximumDS = 15;
    m.Params(set_param_slot(1, 2)) = 2.5;
    m.Params(general_param_slot(5)) = 7.0;
    const std::vector<ProfileEntry> e = entries_of(m);
    QCOMPARE(keys_of(e, "Fitting Parameters").size(), std::size_t(96));
    QCOMPARE(value_of(e, "Fitting Parameters", "Par017"), std::string("+2.500000E+00"));
    QCOMPARE(value_of(e, "Fitting Parameters", "Par096"), std::string("+7.000000E+00"));
  }

  void point_beyond_four_digits_refuses_the_save() {
    Module1& m = store_of(2, 12000);
    // 9999 is the largest point number a four-digit entry can hold, so this save still goes
    // through.
    leave_out(m, 2, {9999});
    QVERIFY(std::holds_alternative<FitFileState>(capture_fit_file_state(m, m.Params, {}, kSavedAt)));
    // Point 9999 stays left out as well, so the refusal has to name the point that does not fit
    // and not simply the first one listed. A fifth digit would shift the entries after it in the
    // packed field.
    leave_out(m, 2, {10000});
    const auto refused = capture_fit_file_state(m, m.Params, {}, kSavedAt);
    QVERIFY(std::holds_alternative<CaptureRefusal>(refused));
    QCOMPARE(std::get<CaptureRefusal>(refused).data_set, 2);
    QCOMPARE(std::get<CaptureRefusal>(refused).point, 10000);
  }

  void bounds_never_cut_into_the_range() {
    // 6.5 already lies on the five-decimal grid, 7.000005 falls halfway between two steps, and
    // 6.99999999 carries into the whole number when rounded up.
    for (double xi : {6.5, 6.512345, 7.000005, 48.123456, 48.123451, 6.99999999}) {
      // A bound may lie at most one step of 0.00001 outside the point. The small extra in the
      // tolerance allows for floating-point error in the subtraction; the comparison with the
      // point itself has no allowance, because a bound even slightly inside would lose the end
      // point.
      QVERIFY(xi_low_bound(xi) <= xi && xi - xi_low_bound(xi) <= 0.0000100001);
      QVERIFY(xi_high_bound(xi) >= xi && xi_high_bound(xi) - xi <= 0.0000100001);
    }
  }

  // Written, read back and written again: the same state and the same bytes.
  void write_read_write_gives_the_same_bytes() {
    Module1& m = store_of(3, 300);
    m.SpeedFactor(1) = 1.5625;
    // Fifteen significant digits, as many as a factor is saved with, so this value comes back
    // unchanged.
    m.ConcFactor(2) = 1.23456789012345e-7;
    m.DataSetActive(2) = 0;
    m.RangeFirst(3) = 4;
    // Point 4 is the first of set 3's range, so its XI decides the lower bound: 6.5030049 goes
    // down to 6.503, which is the value expected after reading.
    m.AllPoints(first_record(m, 3) + 4).Xi = 6.5030049;
    for (int p = 50; p <= 94; ++p) leave_out(m, 1, {p});
    // The file keeps six decimals, -1.812346E+00, so the parameter read back differs from the one
    // in the store. The second file still matches, because writing the rounded value again gives
    // the same text.
    m.Params(set_param_slot(1, 1)) = -1.812345678;
    m.CommonK(3) = 1;
    m.LowerLimit = -0.01;
    const FitFileState first = std::get<FitFileState>(capture_fit_file_state(m, m.Params, QStringLiteral("/x/a.fit"), kSavedAt));
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("one.fit"));
    const QString two = dir.filePath(QStringLiteral("two.fit"));
    write_entries(one, fit_file_entries(first));

    const auto read = read_fit_file(one, m);
    QVERIFY2(std::holds_alternative<FitFileState>(read), qPrintable(fault_of(read)));
    // Refers into the variant, which therefore has to stay alive and unchanged until the second
    // file is written.
    const FitFileState& back = std::get<FitFileState>(read);
    QCOMPARE(back.sets.size(), std::size_t(3));
    QCOMPARE(back.sets[0].left_out.size(), std::size_t(45));
    QCOMPARE(back.sets[1].active, int16_t(0));
    QCOMPARE(back.sets[2].xi_low, 6.503);
    write_entries(two, fit_file_entries(back));
    QCOMPARE(bytes_of(two), bytes_of(one));
    // Points 50 to 94 are 45, so the third key starts at 90 and holds five. Its 60 trailing blanks
    // must reach the disk; a writer that trimmed values would still give two equal files, but not
    // this line.
    QVERIFY(bytes_of(one).contains("del_pts003=" + QByteArray::fromStdString(four_digit_run(90, 5)) +
                                   QByteArray(60, ' ') + "\n"));
  }

  // Every refusal of the reader, each from a file that differs from a good
  // one in one place.
  void refusals() {
    // One damage done to a good file and the fault it must cause. For damaged values the section
    // and key matter as much as the kind, since they tell the user which entry to look at.
    struct Case {
      const char* name;
      std::function<void(const QString& file)> damage;
      FitFileFault::Kind kind;
      const char* section;
      const char* key;
    };
    // The damage functions below capture this helper by reference, so it has to be declared before
    // the table and live as long as it.
    auto set = [](const QString& file, const char* section, const char* key, const char* value) {
      tolv::desktop::WritePrivateProfileString(section, key, value, QFile::encodeName(file).toStdString());
    };
    // The two extreme factors pass as positive numbers but fail as divisors: 1 / 1e-320 is beyond
    // the largest double, and 1 / 1e308 falls below the smallest normal one, about 2.2e-308.
    // Limits are also checked against each other: -1e32 lies below even the unset lower limit of
    // -1e31. When a lower limit of 0.9 meets an upper one of 0.1, the lower is named.
    const std::vector<Case> cases{
        {"other sizes", [&](const QString& f) { set(f, "FittingModelGeneric-2", "MaximumDS", "15"); },
         FitFileFault::kVersionMismatch, "", ""},
        {"no fit-file at all", [](const QString& f) {
           // Truncating removes the good contents first. The file object ends with this function,
           // which writes out its buffer and closes the file before the reader opens it.
           QFile file(f);
           file.open(QIODevice::WriteOnly | QIODevice::Truncate);
           file.write("just some text\n");
         },
         FitFileFault::kVersionMismatch, "", ""},
        {"FileCount 0", [&](const QString& f) { set(f, "FileCount", "number", "0"); },
         FitFileFault::kNoFileCount, "", ""},
        {"FileCount missing", [&](const QString& f) { set(f, "FileCount", "number", ""); },
         FitFileFault::kNoFileCount, "", ""},
        {"more sets than the program takes", [&](const QString& f) { set(f, "FileCount", "number", "51"); },
         FitFileFault::kTooManySets, "", ""},
        {"a left-out entry of 0", [&](const QString& f) { set(f, "File02", "del_pts001", "000300000120"); },
         FitFileFault::kDamaged, "File02", "del_pts001"},
        {"a left-out entry that is no number", [&](const QString& f) { set(f, "File02", "del_pts001", "00030x170120"); },
         FitFileFault::kDamaged, "File02", "del_pts001"},
        {"fewer left-out entries than counted", [&](const QString& f) { set(f, "File02", "number_deleted", "4"); },
         FitFileFault::kDamaged, "File02", "del_pts001"},
        {"a factor of 0", [&](const QString& f) { set(f, "File01", "conc_factor", "0"); },
         FitFileFault::kDamaged, "File01", "conc_factor"},
        {"a negative factor", [&](const QString& f) { set(f, "File03", "speed_factor", "-1"); },
         FitFileFault::kDamaged, "File03", "speed_factor"},
        {"a missing XI bound", [&](const QString& f) { set(f, "File01", "XI_high", ""); },
         FitFileFault::kDamaged, "File01", "XI_high"},
        {"a parameter that is no number", [&](const QString& f) { set(f, "Fitting Parameters", "Par052", "abc"); },
         FitFileFault::kDamaged, "Fitting Parameters", "Par052"},
        {"a limit that is no number", [&](const QString& f) { set(f, "Global Limits", "UpperLimit", "high"); },
         FitFileFault::kDamaged, "Global Limits", "UpperLimit"},
        // Values that the dialogs setting them refuse.
        {"every data set inactive", [&](const QString& f) {
           // A single inactive set is allowed; only when no set is left active is the file
           // refused, and the fault then names the first set.
           for (const char* s : {"File01", "File02", "File03"}) set(f, s, "file_active", "0");
         },
         FitFileFault::kDamaged, "File01", "file_active"},
        {"an active flag that is no number", [&](const QString& f) { set(f, "File02", "file_active", "yes"); },
         FitFileFault::kDamaged, "File02", "file_active"},
        {"an active flag in quotes", [&](const QString& f) { set(f, "File03", "file_active", "\"-1\""); },
         FitFileFault::kDamaged, "File03", "file_active"},
        {"a FileCount in exponent form", [&](const QString& f) { set(f, "FileCount", "number", "1e1"); },
         FitFileFault::kDamaged, "FileCount", "number"},
        {"a FileCount with more after it", [&](const QString& f) { set(f, "FileCount", "number", "3 sets"); },
         FitFileFault::kDamaged, "FileCount", "number"},
        {"a lower limit above the upper", [&](const QString& f) {
           set(f, "Global Limits", "LowerLimit", "+9.000000E-01");
           set(f, "Global Limits", "UpperLimit", "+1.000000E-01");
         },
         FitFileFault::kDamaged, "Global Limits", "LowerLimit"},
        {"a lower limit above every point", [&](const QString& f) { set(f, "Global Limits", "LowerLimit", "1e308"); },
         FitFileFault::kDamaged, "Global Limits", "LowerLimit"},
        {"an upper limit below the unset lower",
         [&](const QString& f) { set(f, "Global Limits", "UpperLimit", "-1.0E+32"); },
         FitFileFault::kDamaged, "Global Limits", "UpperLimit"},
        {"a speed factor too small to divide by", [&](const QString& f) { set(f, "File02", "speed_factor", "1e-320"); },
         FitFileFault::kDamaged, "File02", "speed_factor"},
        {"a conc factor whose reciprocal is too small",
         [&](const QString& f) { set(f, "File01", "conc_factor", "1E+308"); },
         FitFileFault::kDamaged, "File01", "conc_factor"},
    };
    Module1& m = store_of(3, 200);
    // Set 2's field holds "000300170120" and blanks. The damaged entries replace one of these
    // three numbers, and a count of 4 makes the reader look for a fourth entry where only blanks
    // stand.
    leave_out(m, 2, {3, 17, 120});
    const std::vector<ProfileEntry> good = entries_of(m);
    // Each case writes its own copy of the good file into a new directory, so damage does not pile
    // up.
    for (const Case& c : cases) {
      QTemporaryDir dir;
      const QString file = dir.filePath(QStringLiteral("state.fit"));
      write_entries(file, good);
      // The undamaged file must read without fault first; otherwise a refusal below could not be
      // put down to the damage.
      QVERIFY(std::holds_alternative<FitFileState>(read_fit_file(file, m)));
      c.damage(file);
      const auto read = read_fit_file(file, m);
      QVERIFY2(std::holds_alternative<FitFileFault>(read), c.name);
      const FitFileFault& fault = std::get<FitFileFault>(read);
      QVERIFY2(fault.kind == c.kind, c.name);
      QCOMPARE(fault.section, QString::fromLatin1(c.section));
      QCOMPARE(fault.key, QString::fromLatin1(c.key));
    }
  }

  // The file saved is the text its keys make when written one by one into
  // an empty file: composing it in memory changes no byte.
  void a_saved_file_holds_the_text_of_its_keys() {
    Module1& m = store_of(3, 300);
    // 61 points need four del_pts keys, 20, 20, 20 and 1, so the comparison covers several full
    // fields and a nearly blank one.
    for (int p = 20; p <= 80; ++p) leave_out(m, 2, {p});
    m.ConcFactor(0) = 0.985;
    m.DataSetActive(3) = 0;
    // Brackets, an equals sign and a semicolon have a meaning in the file's own syntax. Within a
    // value both ways of writing must treat them alike.
    m.FileNames(1) = QStringLiteral("/data/run/[odd] name=x;y.dat");
    const std::vector<ProfileEntry> e = entries_of(m);
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.fit"));
    const QString key_by_key = dir.filePath(QStringLiteral("keys.fit"));
    write_entries(saved, e);
    write_key_by_key(key_by_key, e);
    QCOMPARE(bytes_of(saved), bytes_of(key_by_key));
    // Two empty files would also be equal, so the start of the text is checked as well; it fixes
    // the order of the Creation keys too.
    QVERIFY(bytes_of(saved).startsWith("[Creation]\nFile=/data/run/state.fit\nDate=03-07-2026\n"));
  }

  void what_a_reader_takes_as_it_stands() {
    Module1& m = store_of(2, 20);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("state.fit"));
    std::vector<ProfileEntry> without_limits = entries_of(m);
    // Takes out the whole section, not just its values; the reader must then supply the unset
    // limits, -1e31 and 1e31.
    std::erase_if(without_limits, [](const ProfileEntry& e) { return e.section == "Global Limits"; });
    write_entries(file, without_limits);
    // Edits the file already written above, so each call replaces one value and leaves the rest as
    // saved.
    auto set = [&](const char* section, const char* key, const char* value) {
      tolv::desktop::WritePrivateProfileString(section, key, value, QFile::encodeName(file).toStdString());
    };
    set("File01", "file_active", "1");     // any non-zero flag is active
    set("FileCount", "number", " +2 ");
    set("File02", "file_active", "");      // missing: active
    set("File01", "name", "  /data/run/scan1.dat   ");
    const auto read = read_fit_file(file, m);
    QVERIFY2(std::holds_alternative<FitFileState>(read), qPrintable(fault_of(read)));
    const FitFileState& s = std::get<FitFileState>(read);
    // The file held 1, yet the state holds -1: the reader turns a non-zero flag into the store's
    // own form of active.
    QCOMPARE(s.sets[0].active, int16_t(-1));
    QCOMPARE(s.sets[1].active, int16_t(-1));
    QCOMPARE(s.lower_limit, -1e31);
    QCOMPARE(s.upper_limit, 1e31);
    // Blanks at both ends are dropped, which also removes the padding that a save adds to names.
    QCOMPARE(s.sets[0].name, QStringLiteral("/data/run/scan1.dat"));
    // Reads the number at the start, after blanks, and ignores the text behind it; with no number
    // to read, the result is 0. The stricter checks of refusals() therefore cannot rest on this
    // function's result alone, as "abc" would look like a zero.
    QCOMPARE(leading_number(QStringLiteral(" 48.12345xyz")), 48.12345);
    QCOMPARE(leading_number(QStringLiteral("1.5E-05")), 1.5e-5);
    QCOMPARE(leading_number(QString()), 0.0);
  }
};

// The test class is declared in this source file, so the code moc generates for it is included
// after it.
TOLV_TEST_MAIN(FitFileFormatTest)
#include "fit_file_format_test.moc"
