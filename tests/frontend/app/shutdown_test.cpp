// The program's end: the exit question, and what a confirmed exit writes.
#include <QListWidget>
#include <QtTest>

#include "common/data_store.h"
#include "common/fit_log_window.h"
#include "front_test_support.h"
#include "plots/plot_state.h"
#include "app/settings.h"
#include "app/shutdown.h"
#include "common/program_exit.h"
#include "app/startup.h"
#include "twips.h"

using namespace tolv::front;
using tolv::test::file_lines;
using tolv::test::FreshProgram;

namespace {

// These five lines hold no [Font] section, so its appearance shows that the exit has written. The
// tests also count on the number of lines.
const QByteArray kInstalled =
    "[LastAccess]\nDate=12-21-2026\nTime=17:05:09\n[FittingModelGeneric-2]\nMaximumDS=50\n";

// A main window stand-in with a known font and place, and the fit log open.
std::unique_ptr<QWidget> open_program(FreshProgram& p) {
  Module1& m = the_store();
  InitPlotColors();
  // The size of the real screen is used here, as the window below is a real one and its place is
  // worked out in twips.
  set_builtin_defaults(m, tolv::desktop::screen_size_twips());
  tolv::test::start_engine_with_output(p);
  // From here on fit_log() returns a window, which the tests expect to survive a No and to be gone
  // after a Yes.
  load_fit_log();
  auto main = std::make_unique<QWidget>();
  QFont f(QStringLiteral("Arial"));
  // Size 12 and strike-out are picked to be found again as FontSize=12 and FontStrike=1.
  f.setPointSize(12);
  f.setStrikeOut(true);
  main->setFont(f);
  main->setGeometry(100, 80, 400, 300);
  main->show();
  // The caller owns the window and hands only a raw pointer to the exit code, so the window can
  // still be asked for its place after the unload.
  return main;
}

}  // namespace

class ShutdownTest : public QObject {
  Q_OBJECT
 private slots:
  // A No must have no effect at all: exit callbacks, fit log, main window and file are each
  // checked.
  void answering_no_keeps_everything() {
    FreshProgram p;
    tolv::test::write_text(p.settings_file(), kInstalled);
    auto main = open_program(p);
    Fitting* log = fit_log();
    log->add_line(QStringLiteral("kept"));
    bool closed = false;
    on_program_exit([&] { closed = true; });
    // The answer is queued before the question comes up, so no box waits for a user.
    p.answers().answer_message(tolv::desktop::MsgAnswer::No);

    QVERIFY(!unload_main_window(main.get()));
    QCOMPARE(p.answers().message_texts(), QStringList{QStringLiteral("Exit Program?")});
    QCOMPARE(p.answers().messages()[0].buttons, tolv::desktop::MsgButtons::YesNo);
    QCOMPARE(p.answers().messages()[0].icon, tolv::desktop::MsgIcon::Question);
    QVERIFY(!closed);
    // The same pointer means the log was kept, not closed and opened again.
    QCOMPARE(fit_log(), log);
    QCOMPARE(log->list()->item(log->list()->count() - 1)->text(), QStringLiteral("kept"));
    QVERIFY(main->isVisible());
    // Splitting into lines drops the line ends, so they are put back before the comparison with
    // the original text.
    QCOMPARE(file_lines(p.settings_file()).join(u'\n').toLatin1() + '\n', kInstalled);
  }

  void answering_yes_closes_the_plot_windows_then_writes_the_settings() {
    FreshProgram p;
    tolv::test::write_text(p.settings_file(), kInstalled);
    auto main = open_program(p);
    the_plot_state().SetColorIndex(3) = 9;
    // Starts as true, so the test also fails if the callback does not run at all.
    bool font_written_when_closed = true;
    on_program_exit([&] {
      // Looks into the file at the moment the exit callbacks run. With no [Font] section there
      // yet, the settings must have been written later.
      font_written_when_closed = file_lines(p.settings_file()).contains(QStringLiteral("[Font]"));
    });
    p.answers().answer_message(tolv::desktop::MsgAnswer::Yes);

    QVERIFY(unload_main_window(main.get()));
    QVERIFY(!font_written_when_closed);
    QVERIFY(!fit_log());
    const QStringList lines = file_lines(p.settings_file());
    QCOMPARE(lines.mid(0, 5), QString::fromLatin1(kInstalled).trimmed().split(u'\n'));
    // Five installed lines and seven font lines put [ParamWindow] at index 12. Its five lines end
    // at 16, so [FitWindow] follows at 17.
    QCOMPARE(lines.mid(5, 7), (QStringList{"[Font]", "FontName=Arial", "FontSize=12", "FontBold=0",
                                           "FontItalic=0", "FontUnderline=0", "FontStrike=1"}));
    const WindowPlace place = place_of(main.get());
    QCOMPARE(lines.mid(12, 5), (QStringList{"[ParamWindow]", QStringLiteral("Top=%1").arg(place.Top),
                                            QStringLiteral("Left=%1").arg(place.Left),
                                            QStringLiteral("Height=%1").arg(place.Height),
                                            QStringLiteral("Width=%1").arg(place.Width)}));
    QCOMPARE(lines.value(17), QStringLiteral("[FitWindow]"));
    QVERIFY(lines.contains(QStringLiteral("Color3=9")));
  }

  void a_minimised_main_window_writes_its_normal_place() {
    FreshProgram p;
    auto main = open_program(p);
    // Taken before the window is minimised, as this is the size that has to be saved.
    const WindowPlace normal = place_of(main.get());
    main->showMinimized();
    // Lets the change of window state be delivered before the settings are written.
    QCoreApplication::processEvents();
    write_exit_settings(main.get());
    const QStringList lines = file_lines(p.settings_file());
    const auto at = lines.indexOf(QStringLiteral("[ParamWindow]"));
    // Behind the section line come Top, Left, Height and Width, so height and width are 3 and 4
    // lines further on.
    QCOMPARE(lines.value(at + 3), QStringLiteral("Height=%1").arg(normal.Height));
    QCOMPARE(lines.value(at + 4), QStringLiteral("Width=%1").arg(normal.Width));
  }

  // A settings file that cannot be read (here a folder of that name, which
  // no user can read as a file) is neither replaced nor silently passed over.
  void settings_that_cannot_be_saved_are_reported_and_the_file_is_kept() {
    FreshProgram p;
    auto main = open_program(p);
    QVERIFY(QDir().mkpath(p.settings_file()));
    // Drops what was recorded during the set-up, so the count below covers the write alone.
    p.answers().clear();
    write_exit_settings(main.get());
    QVERIFY(QFileInfo(p.settings_file()).isDir());
    // Exactly one message, which names the file, so the user knows what was not saved.
    QCOMPARE(p.answers().messages().size(), std::size_t(1));
    QCOMPARE(p.answers().messages()[0].title, QStringLiteral("Settings File Error"));
    QVERIFY(p.answers().messages()[0].text.contains(p.settings_file()));
  }
};

TOLV_TEST_MAIN(ShutdownTest)
#include "shutdown_test.moc"
