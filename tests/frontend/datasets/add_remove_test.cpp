// Adding and removing data sets in a running analysis, with the real
// engine: the three index spaces (grid cells by loaded set, parameter slots
// by active position, the engine's stride of 50) with an inactive set in the
// middle, the common constant's cell in row 1, the order of the engine
// calls, and the refusals that leave everything as it was.
#include <deque>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QtTest>

#include "front_test_main.h"

#include "datasets/active_set_choice.h"
#include "datasets/add_remove_commands.h"
#include "datasets/data_set_tables.h"
#include "datasets/global_limits.h"
#include "common/number_text.h"
#include "test_param_fixture.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

// The fourth file is index 3. Tests that load only three_scans() use it as the file to be added.
QStringList four_scans() {
  return three_scans() << example(QStringLiteral("monomer_abs_18k.dat"));
}

// A value of its own for every slot of rows 0 and 1 and every plane, sent
// to the engine and shown in the grid.
double marked(int row, int a, int plane) { return 10.0 * row + a + 0.25 * plane + 0.125; }

// The order matters: the program's table is filled first, the engine then receives it, and the
// grid is set up last so that its cells show the marks. Row 1, position 2, plane 0 gets 10 + 2 +
// 0.125 = 12.125. All marks are multiples of 1/8 and therefore exact as doubles, and no two slots
// share one, so a value found in a wrong slot tells where it came from.
void mark_slots(LoadedAnalysis& a) {
  Module1& m = a.m();
  for (int row = 0; row < 2; ++row)
    for (int pos = 1; pos <= m.NumActiveSets; ++pos)
      for (int plane = 0; plane < 3; ++plane) m.Params(set_param_slot(row, pos), plane) = marked(row, pos, plane);
  engine::set_params(m.Params.data(), m.ParamFit.data(), m.CommonK.data());
  a.window().Setup_paramtbl();
  a.window().Hide_params();
}

// Element 0 stands for loaded set 1, so the list is as long as the number of loaded sets.
std::vector<bool> choice(std::initializer_list<bool> ticked) { return ticked; }

}  // namespace

class AddRemoveTest : public QObject {
  Q_OBJECT
 private slots:
  // Loaded 1 2 3 4 with 2 inactive: active positions 1, -, 2, 3.  Taking out
  // set 1 moves the slots of positions 2 and 3 to 1 and 2, the grid rows
  // of sets 2..4 up one row, and the points, names and flags with them.
  void removing_an_active_set_before_an_inactive_one() {
    LoadedAnalysis a(four_scans());
    Module1& m = a.m();
    MessageLog messages;
    messages.install();
    QVERIFY(apply_active_choice(a.context(), choice({true, false, true, true}), &a.window()));
    mark_slots(a);
    a.cell(2, 0)->setText(QStringLiteral("7.7000"));  // the inactive row's own text
    a.fit(3, 0)->setChecked(true);
    const double set3_first_xi = m.AllPoints(first_record(m, 3) + 1).Xi;
    const int32_t set3_points = m.PointsInSet(3);
    const int32_t all_points = m.NumPoints;
    const int32_t set1_points = m.PointsInSet(1);

    a.window().menus().RemChoice[0]->trigger();

    QVERIFY(messages.shown.empty());
    QCOMPARE(m.NumDataSets, 3);
    QCOMPARE(m.NumPoints, all_points - set1_points);
    QCOMPARE(m.FileNames(0), four_scans()[1]);
    QCOMPARE(m.FileNames(2), four_scans()[3]);
    QCOMPARE(m.FileNames(3), QString());
    QCOMPARE(m.DataSetActive(1), int16_t(0));
    QCOMPARE(m.DataSetActive(2), int16_t(-1));
    QCOMPARE(m.PointsInSet(2), set3_points);
    QCOMPARE(m.AllPoints(first_record(m, 2) + 1).Xi, set3_first_xi);
    QCOMPARE(m.NumActiveSets, 2);
    QCOMPARE(m.ActiveSetOrigin(1), 2);

    // Slots by active position, in all planes, here and in the engine.
    const auto engine = LoadedAnalysis::engine_block();
    for (int row = 0; row < 2; ++row)
      for (int pos = 1; pos <= 2; ++pos)
        for (int plane = 0; plane < 3; ++plane) {
          QCOMPARE(m.Params(set_param_slot(row, pos), plane), marked(row, pos + 1, plane));
          QCOMPARE(engine.pv[static_cast<std::size_t>(plane * TOLV_SLOTS + row * 50 + pos - 1)],
                   marked(row, pos + 1, plane));
        }
    // Cells by loaded set: each row shows its own data set.
    QCOMPARE(a.cell(1, 0)->text(), QStringLiteral("7.7000"));
    QVERIFY(!a.cell(1, 0)->isEnabled());
    QCOMPARE(a.cell(2, 1)->text(), format_param_value(marked(1, 2, 0)));
    QCOMPARE(a.cell(3, 1)->text(), format_param_value(marked(1, 3, 0)));
    QVERIFY(a.cell(4, 0) == nullptr);
    QVERIFY(a.window().row_caption(3) == nullptr);
    // Nothing stays marked for fitting.
    QVERIFY(std::all_of(m.ParamFit.begin(), m.ParamFit.end(), [](int32_t f) { return f == 0; }));
    QVERIFY(!a.fit(2, 0)->isChecked());
    // Menus follow the new numbering.
    MainMenus& menus = a.window().menus();
    QCOMPARE(static_cast<int>(menus.RemChoice.size()), 3);
    QCOMPARE(menus.RemChoice[1]->text(), MainMenus::data_set_caption(2, four_scans()[2]));
    QVERIFY(!menus.DSChoice[0]->isEnabled());
    QVERIFY(menus.DSChoice[1]->isEnabled());
    QVERIFY(fit_log_lines().contains(QStringLiteral(" REMOVED FILE :: ") + four_scans()[0]));
    QVERIFY(a.output_lines().contains(QStringLiteral("Removed File: ") + four_scans()[0]));
  }

  // A new choice of active sets leaves the slots where the last fit put
  // them; the grid holds each set's values.  Removing a set after such a
  // choice must not hand the removed set's values to the set after it.
  void removing_after_a_new_choice_keeps_each_set_s_values() {
    LoadedAnalysis a(four_scans());
    Module1& m = a.m();
    mark_slots(a);  // all four active: loaded set s shows marked(row, s)
    QVERIFY(apply_active_choice(a.context(), choice({false, true, false, true}), &a.window()));
    RemChoice_Click(a.context(), 2);
    QCOMPARE(m.ActiveSetOrigin(1), 3);  // formerly loaded set 4
    const auto engine = LoadedAnalysis::engine_block();
    for (int row = 0; row < 2; ++row) {
      QCOMPARE(a.cell(3, row)->text(), format_param_value(marked(row, 4, 0)));
      QCOMPARE(format_param_value(m.Params(set_param_slot(row, 1))), format_param_value(marked(row, 4, 0)));
      QCOMPARE(format_param_value(engine.pv[static_cast<std::size_t>(row * 50)]),
               format_param_value(marked(row, 4, 0)));
    }
    QCOMPARE(a.cell(1, 0)->text(), format_param_value(marked(0, 1, 0)));  // inactive rows keep theirs
  }

  void removing_an_inactive_set_moves_no_slot() {
    LoadedAnalysis a(four_scans());
    Module1& m = a.m();
    QVERIFY(apply_active_choice(a.context(), choice({true, false, true, true}), &a.window()));
    mark_slots(a);
    RemChoice_Click(a.context(), 2);
    QCOMPARE(m.NumDataSets, 3);
    for (int row = 0; row < 2; ++row)
      for (int pos = 1; pos <= 3; ++pos) QCOMPARE(m.Params(set_param_slot(row, pos)), marked(row, pos, 0));
    QCOMPARE(a.cell(2, 1)->text(), format_param_value(marked(1, 2, 0)));
    QCOMPARE(m.FileNames(1), four_scans()[2]);
  }

  // The engine starts with common constants: Ln K2 is one cell, in row 1.
  void the_common_constant_stays_in_the_row_of_set_1() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    QVERIFY(is_common_column(m, 2));
    a.cell(1, 2)->setText(QStringLiteral("0.3"));
    QCOMPARE(a.window().Read_paramtbl(), int16_t(0));
    RemChoice_Click(a.context(), 1);
    QCOMPARE(a.cell(1, 2)->text(), QStringLiteral("0.3000"));
    QVERIFY(a.cell(1, 2)->isVisibleTo(&a.window()));
    QVERIFY(a.cell(1, 2)->isEnabled());
    QVERIFY(!a.cell(2, 2)->isVisibleTo(&a.window()));
    QCOMPARE(m.Params(common_k_slot(2)), 0.3);
    QCOMPARE(LoadedAnalysis::engine_block().pv[static_cast<std::size_t>(2 * 50)], 0.3);
  }

  void engine_calls_of_a_removal_in_order() {
    LoadedAnalysis a(three_scans());
    CallLog calls;
    calls.install();
    RemChoice_Click(a.context(), 2);
    QCOMPARE(calls.calls, (QStringList{"setnew_fname", "setnew_fname", "setup_data", "put_scfactors",
                                       "select_k", "set_params", "get_params", "get_params",
                                       "set_isrms"}));
    // The engine names the files by their new numbers.
    const QStringList out = a.output_lines();
    QVERIFY(out.contains(QStringLiteral(" Orig.DS# 2 => DS#( 2) :: ") + three_scans()[2]));
  }

  void removing_the_only_active_set_is_refused() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    QVERIFY(apply_active_choice(a.context(), choice({false, true, false}), &a.window()));
    MessageLog messages;
    messages.install();
    CallLog calls;
    calls.install();
    RemChoice_Click(a.context(), 2);
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QVERIFY(calls.calls.isEmpty());
    QCOMPARE(m.NumDataSets, 3);
    QCOMPARE(m.FileNames(1), three_scans()[1]);
  }

  void removing_down_to_one_set_makes_it_active() {
    LoadedAnalysis a(QStringList{three_scans()[0], three_scans()[1]});
    Module1& m = a.m();
    MessageLog messages;
    messages.install();
    QVERIFY(apply_active_choice(a.context(), choice({false, true}), &a.window()));
    RemChoice_Click(a.context(), 1);
    QVERIFY(messages.shown.empty());
    QCOMPARE(m.NumDataSets, 1);
    QCOMPARE(m.DataSetActive(1), int16_t(-1));
    QCOMPARE(m.NumActiveSets, 1);
    MainMenus& menus = a.window().menus();
    QVERIFY(!menus.DoSelectDS->isEnabled());
    QVERIFY(!menus.RemoveOneFile->menuAction()->isEnabled());
    QVERIFY(menus.DSChoice[0]->isEnabled());
    QVERIFY(a.cell(1, 0)->isEnabled());
  }

  // Added while set 2 is inactive, the new set takes active position 3 and
  // shows what the engine holds there; the inactive row keeps its text.
  void adding_a_file_with_an_inactive_set_in_the_middle() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    QVERIFY(apply_active_choice(a.context(), choice({true, false, true}), &a.window()));
    mark_slots(a);
    a.cell(2, 0)->setText(QStringLiteral("7.7000"));
    m.LowerLimit = 0.1;  // set limits are switched off by Add File
    DialogScript script;
    script.install();
    MessageLog messages;
    messages.install();
    tolv::desktop::set_file_dialog_responder([](const tolv::desktop::FileDialogRequest& r) {
      return r.title == QStringLiteral("Add New Data File") && r.must_exist
                 ? std::optional<QString>(four_scans()[3])
                 : std::nullopt;
    });
    a.window().menus().fit_plots_enabled();
    CallLog calls;
    calls.install();

    a.window().menus().AddOneFile->trigger();

    QCOMPARE(calls.calls, (QStringList{"getdatar", "put_scfactors", "setup_data", "put_scfactors",
                                       "get_params", "set_params", "get_params", "set_isrms"}));
    QCOMPARE(m.NumDataSets, 4);
    QCOMPARE(m.FileNames(3), four_scans()[3]);
    QVERIFY(m.PointsInSet(4) > 0);
    QCOMPARE(m.RangeLast(4), m.PointsInSet(4));
    QCOMPARE(m.DataSetActive(4), int16_t(-1));
    QCOMPARE(m.SpeedFactor(3), 1.0);
    QCOMPARE(m.ConcFactor(3), 1.0);
    QCOMPARE(m.ActiveSetOrigin(3), 4);
    QCOMPARE(m.LowerLimit, kNoLowerLimit);
    QCOMPARE(script.opened, std::vector<QString>{QStringLiteral("ResetLim")});
    QVERIFY(messages.shown.empty());
    QCOMPARE(a.cell(2, 0)->text(), QStringLiteral("7.7000"));
    QCOMPARE(a.cell(3, 1)->text(), format_param_value(marked(1, 2, 0)));
    QVERIFY(a.cell(4, 1) != nullptr);
    QVERIFY(a.cell(4, 1)->isVisibleTo(&a.window()));
    QCOMPARE(a.cell(4, 1)->text(), format_param_value(m.Params(set_param_slot(1, 3))));
    QCOMPARE(a.window().row_caption(3)->text(), QStringLiteral("4"));
    MainMenus& menus = a.window().menus();
    QCOMPARE(static_cast<int>(menus.DSChoice.size()), 4);
    QCOMPARE(menus.DSChoice[3]->text(), MainMenus::data_set_caption(4, four_scans()[3]));
    QVERIFY(menus.DSChoice[3]->isEnabled());
    QVERIFY(fit_log_lines().contains(QStringLiteral(" ADDED FILE :: ") + four_scans()[3]));
    const QStringList out = a.output_lines();
    const auto at = out.indexOf(QStringLiteral("Added New File: ") + four_scans()[3]);
    QVERIFY(at > 0);
    QCOMPARE(out[at - 1], QString());
    QCOMPARE(out[at + 1], QString());
    QCOMPARE(QDir::currentPath(), QDir(m.WorkDir).path());

    // The new set can go again, and the one after it follows.
    RemChoice_Click(a.context(), 4);
    QCOMPARE(m.NumDataSets, 3);
    QVERIFY(a.cell(4, 1) == nullptr);
  }

  // The same after a new choice: the refill of Add File shows each active
  // set its own values, not those its active position held at the last fit.
  void adding_after_a_new_choice_keeps_each_set_s_values() {
    LoadedAnalysis a(three_scans());
    mark_slots(a);  // all three active: loaded set s shows marked(row, s)
    QVERIFY(apply_active_choice(a.context(), choice({false, true, true}), &a.window()));
    tolv::desktop::set_file_dialog_responder(
        [](const tolv::desktop::FileDialogRequest&) { return std::optional<QString>(four_scans()[3]); });
    AddOneFile_Click(a.context());
    QCOMPARE(a.m().NumDataSets, 4);
    for (int s = 1; s <= 3; ++s)
      for (int row = 0; row < 2; ++row) QCOMPARE(a.cell(s, row)->text(), format_param_value(marked(row, s, 0)));
  }

  // While the limits notice is up, the new row already stands below the
  // others, in its columns, with its provisional texts.
  void the_new_row_stands_in_its_place_while_the_notice_is_up() {
    LoadedAnalysis a(three_scans());
    a.m().UpperLimit = 2.0;
    tolv::desktop::set_file_dialog_responder(
        [](const tolv::desktop::FileDialogRequest&) { return std::optional<QString>(four_scans()[3]); });
    DialogScript script;
    QPoint new_cell, above;
    QString text;
    script.on("ResetLim", [&](QDialog&) {
      new_cell = a.cell(4, 1)->pos();
      above = a.cell(3, 1)->pos();
      text = a.cell(4, 1)->text();
    });
    script.install();
    AddOneFile_Click(a.context());
    QCOMPARE(script.opened, std::vector<QString>{QStringLiteral("ResetLim")});
    QCOMPARE(text, QStringLiteral("0.0000"));
    QCOMPARE(new_cell.x(), above.x());
    QVERIFY(new_cell.y() > above.y());
  }

  void a_refused_or_cancelled_add_leaves_no_trace() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    MessageLog messages;
    messages.install();
    std::deque<std::optional<QString>> answers{std::nullopt, QStringLiteral(" ") + four_scans()[3],
                                               QStringLiteral("/") + QString(130, u'x')};
    int dialogs = 0;
    tolv::desktop::set_file_dialog_responder([&](const tolv::desktop::FileDialogRequest&) {
      ++dialogs;
      auto answer = answers.front();
      answers.pop_front();
      return answer;
    });
    CallLog calls;
    calls.install();
    for (int i = 0; i < 3; ++i) AddOneFile_Click(a.context());
    QCOMPARE(dialogs, 3);
    QCOMPARE(messages.shown.size(), std::size_t(2));  // blank-ended, too long
    const int32_t points = m.NumPoints;
    m.NumPoints = kPointLimit;  // a full table asks for no file
    AddOneFile_Click(a.context());
    QCOMPARE(dialogs, 3);
    QCOMPARE(messages.shown.back().title, QStringLiteral("Maximum Datapoints Reached"));
    m.NumPoints = points;
    QVERIFY(calls.calls.isEmpty());
    QCOMPARE(m.NumDataSets, 3);
    QCOMPARE(static_cast<int>(a.window().menus().DSChoice.size()), 3);
    QVERIFY(a.cell(4, 0) == nullptr);
  }

  void a_file_without_points_is_a_set_that_cannot_be_edited() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    const QString empty = a.work_path(QStringLiteral("empty.dat"));
    QFile f(empty);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("no points here\r\nR 1 20.0 20000 0086400 3.7899E+11 675 1\r\n");
    f.close();
    MessageLog messages;
    messages.install();
    tolv::desktop::set_file_dialog_responder([&](const tolv::desktop::FileDialogRequest&) { return std::optional<QString>(empty); });
    const int32_t points = m.NumPoints;
    AddOneFile_Click(a.context());
    QCOMPARE(m.NumDataSets, 4);
    QCOMPARE(m.PointsInSet(4), 0);
    QCOMPARE(m.NumPoints, points);
    QVERIFY(!a.window().menus().DSChoice[3]->isEnabled());
  }

  void add_file_is_disabled_at_the_most_data_sets() {
    LoadedAnalysis a(QStringList{three_scans()[0], three_scans()[1]}, 3);
    tolv::desktop::set_file_dialog_responder([](const tolv::desktop::FileDialogRequest&) { return std::optional<QString>(three_scans()[2]); });
    QVERIFY(a.window().menus().AddOneFile->isEnabled());
    AddOneFile_Click(a.context());
    QVERIFY(!a.window().menus().AddOneFile->isEnabled());
    RemChoice_Click(a.context(), 1);
    QVERIFY(a.window().menus().AddOneFile->isEnabled());
  }
};

TOLV_TEST_MAIN(AddRemoveTest)
#include "add_remove_test.moc"
