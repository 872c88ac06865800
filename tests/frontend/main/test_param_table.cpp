// The parameter table: its number patterns and numeric test, the two index
// spaces (cells by loaded data set, slots by active position in the engine's
// layout), common constants, refusals that change nothing, and the faults
// met while filling.
#include <cmath>
#include <limits>

#include <QtTest>

#include "common/number_text.h"
#include "test_param_fixture.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

// Puts VALUE into engine slot SLOT (plane PLANE), leaving the rest as it is.
void set_engine_value(int slot, double value, int plane = 0) {
  // The engine takes the whole block at once, so it is fetched, changed in one place and sent
  // back.
  auto b = LoadedAnalysis::engine_block();
  // The planes lie one after another in pv: slot 51 of plane 2 is at 2 * TOLV_SLOTS + 51.
  b.pv[static_cast<std::size_t>(plane * TOLV_SLOTS + slot)] = value;
  engine::set_params(b.pv.data(), b.vary.data(), b.samek.data());
}

}  // namespace

// The pattern tests call the number functions alone. The others open a LoadedAnalysis and follow
// values between three places: the window's cells, the store's Params and ParamFit, and the
// engine's block. Setup_paramtbl fills the cells from the engine; Read_paramtbl carries them back
// and returns 0, or -1 when a cell is refused. With all sets active a loaded number equals its
// active position, so tests that must tell them apart switch a set off.
class ParamTableTest : public QObject {
  Q_OBJECT

 private slots:
  void value_pattern_data();
  void value_pattern();
  void factor_pattern_data();
  void factor_pattern();
  void numeric_test_data();
  void numeric_test();

  void cells_by_loaded_set_slots_by_active_position();
  void common_constant_lives_in_row_of_loaded_set1();
  void refused_cell_changes_nothing_data();
  void refused_cell_changes_nothing();
  void a_read_without_sending_changes_nothing_until_committed();
  void check_the_usual_ticks_active_sets_only();
  void ctrl_a_in_a_value_box_ticks_the_usual();
  void fill_reports_first_fault_only();
};

// Sizes from 0.1 up to but not including 10 get four decimals; the rest, zero included, get three
// decimals and an exponent. The sign plays no part in the choice.
void ParamTableTest::value_pattern_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("text");
  QTest::newRow("1.5") << 1.5 << "1.5000";
  QTest::newRow("-0.25") << -0.25 << "-0.2500";
  QTest::newRow("12.5") << 12.5 << "1.250E+01";
  QTest::newRow("0.05") << 0.05 << "5.000E-02";
  QTest::newRow("0") << 0.0 << "0.000E+00";
  // Negative zero has to lose its sign.
  QTest::newRow("-0") << -0.0 << "0.000E+00";
  // 9.99996 is below 10 and so takes the fixed pattern, and only then rounds up to 10.0000.
  // Rounding first would give 1.000E+01.
  QTest::newRow("chosen before rounding") << 9.99996 << "10.0000";
  QTest::newRow("0.1") << 0.1 << "0.1000";
  QTest::newRow("0.0999") << 0.0999 << "9.990E-02";
  QTest::newRow("10") << 10.0 << "1.000E+01";
  QTest::newRow("-10") << -10.0 << "-1.000E+01";
  QTest::newRow("three-digit exponent") << 1.5e-120 << "1.500E-120";
}

void ParamTableTest::value_pattern() {
  QFETCH(double, value);
  QFETCH(QString, text);
  QCOMPARE(format_param_value(value), text);
}

// Factors use wider bounds than parameter values: seven decimals from 0.01 up to but not including
// 100, otherwise five decimals and an exponent.
void ParamTableTest::factor_pattern_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("text");
  QTest::newRow("1") << 1.0 << "1.0000000";
  QTest::newRow("250") << 250.0 << "2.50000E+02";
  QTest::newRow("0.01") << 0.01 << "0.0100000";
  QTest::newRow("0.00999") << 0.00999 << "9.99000E-03";
  QTest::newRow("100") << 100.0 << "1.00000E+02";
  QTest::newRow("99.5") << 99.5 << "99.5000000";
}

void ParamTableTest::factor_pattern() {
  QFETCH(double, value);
  QFETCH(QString, text);
  QCOMPARE(format_factor(value), text);
}

// The whole text must be one number, with blanks allowed around it. For refused texts the value
// column is only a filler and is not compared.
void ParamTableTest::numeric_test_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("number");
  QTest::addColumn<double>("value");
  QTest::newRow("blanks around") << " 1.5 " << true << 1.5;
  QTest::newRow("plus sign") << "+2" << true << 2.0;
  QTest::newRow("leading point") << "-.5" << true << -0.5;
  QTest::newRow("exponent") << "1e3" << true << 1000.0;
  QTest::newRow("point then exponent") << "1.E-2" << true << 0.01;
  // Text in the form the table shows must read back, because filled cells are read again.
  QTest::newRow("shown pattern") << "-1.000E+04" << true << -10000.0;
  QTest::newRow("empty") << "" << false << 0.0;
  QTest::newRow("blank") << "   " << false << 0.0;
  QTest::newRow("comma") << "1,5" << false << 0.0;
  QTest::newRow("word") << "abc" << false << 0.0;
  QTest::newRow("bare exponent") << "1e" << false << 0.0;
  QTest::newRow("two points") << "1.2.3" << false << 0.0;
  QTest::newRow("two signs") << "--1" << false << 0.0;
  // A well-formed number that overflows a double is refused, not taken as infinity.
  QTest::newRow("beyond a double") << "1e999" << false << 0.0;
  QTest::newRow("text after") << "2x" << false << 0.0;
}

void ParamTableTest::numeric_test() {
  QFETCH(QString, text);
  QFETCH(bool, number);
  QFETCH(double, value);
  const auto v = read_number(text);
  QCOMPARE(v.has_value(), number);
  if (number) QCOMPARE(*v, value);
}

void ParamTableTest::cells_by_loaded_set_slots_by_active_position() {
  // The built-in 15 data sets of the settings: the cells use that stride,
  // the engine's slots keep theirs.
  LoadedAnalysis a(three_scans(), 15);
  a.m().DataSetActive(2) = 0;
  // Active positions are worked out anew here. Without this call the change to DataSetActive would
  // not reach ActiveSetOrigin, checked next.
  SetupActiveData();
  QCOMPARE(a.m().ActiveSetOrigin(2), 3);
  // Cells count the loaded set from 0 and add one stride for each column: set 3, column 1 is 2 + 1
  // * 15 = 17.
  QCOMPARE(a.window().cells().cell(3, 1), 2 + 15);

  a.cell(3, 1)->setText(QStringLiteral("-3.25"));
  a.fit(3, 1)->setChecked(true);
  a.cell(2, 1)->setText(QStringLiteral("9.9"));  // an inactive set is not read
  a.fit(2, 1)->setChecked(true);
  // QCOMPARE wants both sides of one type, hence the int16_t around the expected result.
  QCOMPARE(a.window().Read_paramtbl(), int16_t(0));
  auto engine = LoadedAnalysis::engine_block();
  // Loaded set 3 is active position 2, so its value goes to the slot of position 2.
  QCOMPARE(engine.pv[set_param_slot(1, 2)], -3.25);  // slot 51
  QCOMPARE(engine.vary[set_param_slot(1, 2)], 1);
  // The tick on inactive set 2 must not turn up under another slot either.
  for (int slot = 0; slot < 400; ++slot)
    if (slot != set_param_slot(1, 2)) QCOMPARE(engine.vary[slot], 0);

  // The engine's value is changed behind the window's back, so the new text can only come from a
  // fresh fetch.
  set_engine_value(set_param_slot(1, 2), -4.5);
  a.window().Setup_paramtbl();
  QCOMPARE(a.cell(3, 1)->text(), QStringLiteral("-4.5000"));
  QCOMPARE(a.cell(2, 1)->text(), QStringLiteral("9.9"));  // kept as it was
  QVERIFY(a.fit(2, 1)->isChecked());
  // The general row sits at the engine's slot 300, whatever the stride.
  set_engine_value(general_param_slot(0), 0.8);
  a.window().Setup_paramtbl();
  QCOMPARE(a.general(0)->text(), QStringLiteral("0.8000"));
}

void ParamTableTest::common_constant_lives_in_row_of_loaded_set1() {
  LoadedAnalysis a(three_scans());
  // The test rests on Ln K2 being common from the start; otherwise each set would keep its own
  // cell.
  QCOMPARE(a.m().CommonK(2), 1);
  a.m().DataSetActive(1) = 0;
  // Loaded sets 2 and 3 now hold active positions 1 and 2, while the common constant keeps its
  // cell in the row of inactive set 1.
  SetupActiveData();
  // Both positions start at 0.7, so a later difference between them comes from the edit alone.
  set_engine_value(common_k_slot(2), 0.7);
  set_engine_value(set_param_slot(2, 2), 0.7);
  a.window().Setup_paramtbl();
  a.window().Hide_params();
  QCOMPARE(a.cell(1, 2)->text(), QStringLiteral("0.7000"));
  QVERIFY(a.cell(1, 2)->isVisible());
  QVERIFY(a.cell(1, 2)->isEnabled());
  // The other rows are hidden and disabled, yet their text is still filled, since reading takes
  // values from it.
  for (int s = 2; s <= 3; ++s) {
    QVERIFY(!a.cell(s, 2)->isVisible());
    QVERIFY(!a.fit(s, 2)->isEnabled());
    QCOMPARE(a.cell(s, 2)->text(), QStringLiteral("0.7000"));
  }

  // An edit of the common cell goes to the slot of active position 1; the
  // other active position gets the value shown before the edit, unfitted.
  a.cell(1, 2)->setText(QStringLiteral("0.9"));
  a.fit(1, 2)->setChecked(true);
  QCOMPARE(a.window().Read_paramtbl(), int16_t(0));
  const auto engine = LoadedAnalysis::engine_block();
  QCOMPARE(engine.pv[common_k_slot(2)], 0.9);
  QCOMPARE(engine.vary[common_k_slot(2)], 1);
  // The hidden cell of set 3 still showed 0.7000 when this slot was read. The new text is copied
  // to it later in the same Read_paramtbl.
  QCOMPARE(engine.pv[set_param_slot(2, 2)], 0.7);
  QCOMPARE(engine.vary[set_param_slot(2, 2)], 0);
  QCOMPARE(a.cell(3, 2)->text(), QStringLiteral("0.9"));  // the hidden copy follows
}

void ParamTableTest::a_read_without_sending_changes_nothing_until_committed() {
  LoadedAnalysis a(three_scans());
  a.cell(2, 1)->setText(QStringLiteral("-2.5"));
  a.fit(2, 1)->setChecked(true);
  a.general(0)->setText(QStringLiteral("0.75"));
  const auto engine_before = LoadedAnalysis::engine_block();
  // A copy of the store's values, to be compared after the read.
  const ParamVector params_before = a.m().Params;
  MessageLog messages;
  messages.install();

  // Reading only collects slot, value and fit flag for each cell. Storing is left to
  // commit_param_table, and sending to the engine is a further step that neither takes.
  const ParamTableRead read = read_param_table(a.m(), a.window().cells());
  QVERIFY(read.ok());
  auto reading_of = [&](int slot) {
    for (const ParamReading& r : read.readings)
      if (r.slot == slot) return r;
    // A missing slot gives a reading with value 0, so the value checks below fail cleanly.
    return ParamReading{-1, 0, 0};
  };
  QCOMPARE(reading_of(set_param_slot(1, 2)).value, -2.5);
  QCOMPARE(reading_of(set_param_slot(1, 2)).fit, 1);
  QCOMPARE(reading_of(general_param_slot(0)).value, 0.75);
  QCOMPARE(reading_of(general_param_slot(0)).fit, 0);
  QVERIFY(LoadedAnalysis::engine_block() == engine_before);
  QVERIFY(a.m().Params.items == params_before.items);

  commit_param_table(a.m(), a.window().cells(), read);
  QCOMPARE(a.m().Params(set_param_slot(1, 2)), -2.5);
  QCOMPARE(a.m().ParamFit(set_param_slot(1, 2)), 1);
  QVERIFY(LoadedAnalysis::engine_block() == engine_before);  // still not sent

  a.cell(3, 0)->setText(QStringLiteral("x"));
  const ParamTableRead refused = read_param_table(a.m(), a.window().cells());
  QVERIFY(!refused.ok());
  // The refusal names the engine slot, not the cell. The optional holds a value only for a refused
  // read, so ok() is tested first.
  QCOMPARE(*refused.refused_slot, set_param_slot(0, 3));
  // Valid cells came before the bad one, but a refused read hands back none of them.
  QVERIFY(refused.readings.empty());
  QVERIFY(messages.shown.empty());  // the caller shows the refusal
}

void ParamTableTest::refused_cell_changes_nothing_data() {
  QTest::addColumn<int>("inactive");  // loaded set made inactive, 0 for none
  QTest::addColumn<int>("set");       // loaded set of the bad cell, 0 for the general row
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("message");
  QTest::newRow("DeltaY of set 2") << 0 << 2 << 0 << "abc" << "Illegal Value for Parameter DeltaY(2).";
  QTest::newRow("empty Ln A") << 0 << 3 << 1 << "" << "Illegal Value for Parameter Ln A(3).";
  // Loaded set 3 is active position 2 once set 1 is off, so the message says DeltaY(2).
  QTest::newRow("named by active position") << 1 << 3 << 0 << "1..0"
                                            << "Illegal Value for Parameter DeltaY(2).";
  // General parameters have no set number in the message; column 1 is the second of them, N2. All
  // per-set cells are valid here, so the refusal comes after they were read.
  QTest::newRow("general row after valid rows") << 0 << 0 << 1 << "1e"
                                                << "Illegal Value for Parameter N2.";
}

void ParamTableTest::refused_cell_changes_nothing() {
  QFETCH(int, inactive);
  QFETCH(int, set);
  QFETCH(int, column);
  QFETCH(QString, text);
  QFETCH(QString, message);
  LoadedAnalysis a(three_scans());
  if (inactive) {
    a.m().DataSetActive(inactive) = 0;
    SetupActiveData();
  }
  // Ticks some boxes, so the saved flags are not all zero and a lost flag would show.
  a.window().SelectTheUsual_Click();
  // Brings cells, store and engine into step before the three snapshots are taken.
  QCOMPARE(a.window().Read_paramtbl(), int16_t(0));
  const ParamVector params = a.m().Params;
  std::vector<int32_t> flags(a.m().ParamFit.begin(), a.m().ParamFit.end());
  const auto engine = LoadedAnalysis::engine_block();

  // Valid edits before the bad cell are not stored either.
  a.cell(inactive == 1 ? 2 : 1, 1)->setText(QStringLiteral("-1.5"));
  // This box was ticked by SelectTheUsual_Click, so storing the edit would change a saved flag.
  a.fit(inactive == 1 ? 2 : 1, 0)->setChecked(false);
  (set ? a.cell(set, column) : a.general(column))->setText(text);
  MessageLog messages;
  messages.install();
  CallLog calls;
  // Installed after the set-up, so only calls made by the refused read are recorded. The observer
  // points at this local log; the destructor of LoadedAnalysis clears it before closing the
  // window.
  calls.install();
  QCOMPARE(a.window().Read_paramtbl(), int16_t(-1));
  // The list has exactly one entry: reading stops with a single message.
  QCOMPARE(messages.texts(), QStringList{message});
  QCOMPARE(messages.shown[0].title, QStringLiteral("Parameter Entry Error"));
  QVERIFY(messages.shown[0].icon == tolv::desktop::MsgIcon::Exclamation);
  QVERIFY(calls.calls.isEmpty());  // nothing sent to the engine
  QVERIFY(a.m().Params.items == params.items);
  QVERIFY(std::equal(flags.begin(), flags.end(), a.m().ParamFit.begin()));
  QVERIFY(LoadedAnalysis::engine_block() == engine);
  // The hidden copies of the common columns are as they were.
  QCOMPARE(a.cell(2, 2)->text(), a.cell(3, 2)->text());
}

void ParamTableTest::check_the_usual_ticks_active_sets_only() {
  LoadedAnalysis a(three_scans());
  a.m().DataSetActive(2) = 0;
  SetupActiveData();
  // Ln K2 is not among the usual choices; this tick shows whether the command clears others.
  a.fit(3, 2)->setChecked(true);
  CallLog calls;
  calls.install();
  a.window().menus().SelectTheUsual->trigger();
  // The usual choices are DeltaY and Ln A of each active set, and Sigma in the general row.
  for (int s : {1, 3}) {
    QVERIFY(a.fit(s, 0)->isChecked());
    QVERIFY(a.fit(s, 1)->isChecked());
  }
  QVERIFY(!a.fit(2, 0)->isChecked());
  QVERIFY(!a.fit(2, 1)->isChecked());
  QVERIFY(a.general_fit(0)->isChecked());
  QVERIFY(!a.general_fit(1)->isChecked());
  QVERIFY(a.fit(3, 2)->isChecked());  // nothing is unticked
  // Ticking alters the boxes only; the engine learns of it at the next Read_paramtbl.
  QVERIFY(calls.calls.isEmpty());
  QCOMPARE(a.window().menus().SelectTheUsual->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
}

void ParamTableTest::ctrl_a_in_a_value_box_ticks_the_usual() {
  LoadedAnalysis a(three_scans());
  a.window().activateWindow();
  // Shortcuts and focus work only in the active window.
  QVERIFY(QTest::qWaitForWindowActive(&a.window()));
  a.cell(2, 3)->setFocus();
  // A line edit normally takes Ctrl+A itself to select its text, so the key has to get past the
  // box to the menu command.
  QTest::keyClick(a.cell(2, 3), Qt::Key_A, Qt::ControlModifier);
  // Set 3 is checked although the key went to a cell of set 2, which shows that the command ran
  // for the whole table.
  QVERIFY(a.fit(3, 1)->isChecked());
  QVERIFY(a.general_fit(0)->isChecked());
}

void ParamTableTest::fill_reports_first_fault_only() {
  LoadedAnalysis a(three_scans());
  MessageLog messages;
  messages.install();
  // Two faults are planted, in sets 2 and 3, so that a message for each fault would give two
  // entries below.
  set_engine_value(set_param_slot(1, 2), std::numeric_limits<double>::quiet_NaN());
  set_engine_value(set_param_slot(1, 3), std::numeric_limits<double>::quiet_NaN());
  a.window().Setup_paramtbl();
  QCOMPARE(messages.texts(), QStringList{"Unknown Error!"});
  QCOMPARE(messages.shown[0].title, QStringLiteral("Calculation Error"));
  // The filling went on past the faults; a non-number is not read back.
  QCOMPARE(a.cell(3, 0)->text(), format_param_value(a.m().Params(set_param_slot(0, 3))));
  // The text shown for the non-number must fail the numeric test, or a later read would take it as
  // a value.
  QVERIFY(!read_number(a.cell(2, 1)->text()));

  messages.shown.clear();
  // Both non-numbers are replaced first; left in place they would raise the earlier message again.
  set_engine_value(set_param_slot(1, 2), 1.0);
  set_engine_value(set_param_slot(1, 3), 1.0);
  set_engine_value(set_param_slot(1, 1), 2.0);
  // The infinity goes into plane 2 while the value in plane 0 stays 2.0, so only the error limits
  // are at fault.
  set_engine_value(set_param_slot(1, 1), std::numeric_limits<double>::infinity(), 2);
  a.window().Setup_paramtbl();
  const auto block = LoadedAnalysis::engine_block();
  // Makes sure the engine really kept the infinity; without it the message below would have
  // another cause.
  QVERIFY(std::isinf(block.pv[2 * TOLV_SLOTS + set_param_slot(1, 1)]));
  {
    QCOMPARE(messages.texts(), QStringList{"Error in Evaluating Error Limits! Check Output File."});
    QCOMPARE(messages.shown[0].title, QStringLiteral("ErrorStats Error"));
    // A fault in the limits does not keep the value itself from being shown.
    QCOMPARE(a.cell(1, 1)->text(), QStringLiteral("2.0000"));
  }
}

TOLV_TEST_MAIN(ParamTableTest)
#include "test_param_table.moc"
