// The settings file: what a start reads and writes, the bounds that keep a
// damaged file from reaching the tables, and the writer at exit.
#include <sys/stat.h>

#include <QtTest>

#include "common/data_store.h"
#include "common/default_places.h"
#include "front_test_support.h"
#include "support/file_size_limit.h"
#include "plots/plot_state.h"
#include "app/settings.h"
#include "app/startup.h"

using namespace tolv::front;
using tolv::test::file_lines;
using tolv::test::FreshProgram;
using tolv::test::write_text;

namespace {

// The places expected below are worked from these edges. A window 5040 high fits no lower than
// 11520 - 5040 = 6480, and one 7200 wide no further right than 15360 - 7200 = 8160.
const QSize kScreen(15360, 11520);  // 1024 x 768 pixels at 15 twips per pixel
// Month 12 and day 21 cannot be swapped unnoticed, hour 17 shows a 24-hour clock, and minute 5 and
// second 9 show the leading zero in 17:05:09.
const QDateTime kStart(QDate(2026, 12, 21), QTime(17, 5, 9));

// Puts the shared store and the palette into the built-in state before a read, so a test can tell
// a value taken from the file from one the reader left alone. The reference is to the store
// itself, not to a copy.
Module1& defaults() {
  Module1& m = the_store();
  InitPlotColors();
  set_builtin_defaults(m, kScreen);
  return m;
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The store and the plot state are reached through global functions, so a test sets
// them up again instead of relying on what ran before it.
class SettingsTest : public QObject {
  Q_OBJECT
 private slots:
  void first_start_without_a_file_keeps_the_defaults_and_writes_only_the_start() {
    FreshProgram p;
    Module1& m = defaults();
    ReadIniSettings(m, p.settings_file(), kScreen, kStart);

    QCOMPARE(m.MaximumDS, 15);
    QCOMPARE(m.ParamsPerDS, 6);
    QCOMPARE(m.GeneralParams, 6);
    // Labels are held padded with blanks to a fixed width, so they are trimmed before the
    // comparison.
    QCOMPARE(m.DSLabel(0).trimmed(), QStringLiteral("DSLabel0"));
    QCOMPARE(m.GenLabel(5).trimmed(), QStringLiteral("GenLabel5"));
    QCOMPARE(m.FontName, QStringLiteral("MS Sans Serif"));
    QCOMPARE(m.FontSize, int16_t(10));
    // A colour is packed as red + 256 x green + 65536 x blue. Entry 10 is red 255, green 128 and
    // blue 0, which gives 33023.
    QCOMPARE(the_plot_state().PlotColor(10), 255 + 256 * 128);
    QCOMPARE(the_plot_state().PlotColor(0), the_plot_state().PlotColor(10));
    QCOMPARE(the_plot_state().SetColorIndex(7), int16_t(7));
    // The default index is the number modulo 10, so 7 stays 7 and 20 gives 0.
    QCOMPARE(the_plot_state().SetColorIndex(20), int16_t(0));
    // The whole file is compared, so a default written along with the stamp would fail here.
    QCOMPARE(file_lines(p.settings_file()),
             (QStringList{"[LastAccess]", "Date=12-21-2026", "Time=17:05:09"}));
  }

  void the_start_is_written_before_anything_is_read() {
    // Date and Time are replaced in place; every other key stays where it was.
    FreshProgram p;
    // Both stamp keys are already there with old values. A second [LastAccess] section, or a stamp
    // moved behind [Font], would change the list compared below.
    write_text(p.settings_file(),
               "[LastAccess]\nDate=01-02-2003\nTime=04:05:06\n[Font]\nFontName=Arial\n");
    Module1& m = defaults();
    ReadIniSettings(m, p.settings_file(), kScreen, kStart);
    QCOMPARE(file_lines(p.settings_file()),
             (QStringList{"[LastAccess]", "Date=12-21-2026", "Time=17:05:09", "[Font]",
                          "FontName=Arial"}));
    // The same call that replaced the stamp also took the font from the file.
    QCOMPARE(m.FontName, QStringLiteral("Arial"));
  }

  // The clamps pull a window back to reach onto the screen; a window that
  // still reaches past its edge is then moved wholly onto it.
  void window_places_are_brought_onto_the_screen_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("want_top");
    QTest::addColumn<int>("want_left");
    // The top ends at 11520 - 5040 = 6480. The left edge stays, since 100 + 7200 is still inside
    // 15360.
    QTest::newRow("below the screen") << QByteArray("ParamWindow") << 20000 << 100 << 5040 << 7200 << 6480 << 100;
    // The window would end at 0 + 500 = 500. It is moved down to 652, where its bottom edge lies
    // at 652 + 500 = 1152, a tenth of the screen height.
    QTest::newRow("above the screen") << QByteArray("FitWindow") << 0 << 100 << 500 << 7200 << 652 << 100;
    // The left edge ends at 15360 - 7200 = 8160, which puts the right edge exactly on the
    // screen's.
    QTest::newRow("right of the screen") << QByteArray("FitWindow") << 100 << 16000 << 5040 << 7200 << 100 << 8160;
    // The right edge would lie at -9000 + 7200 = -1800, so nothing would show. The window ends at
    // the left edge of the screen.
    QTest::newRow("left of the screen") << QByteArray("ParamWindow") << 100 << -9000 << 5040 << 7200 << 100 << 0;
    // 7400 + 5040 = 12440 reaches past 11520, so the top goes up to 6480. Across, 1200 + 9600 =
    // 10800 fits and the left edge stays.
    QTest::newRow("partly below the screen") << QByteArray("FitWindow") << 7400 << 1200 << 5040 << 9600 << 6480 << 1200;
    // The far edges are at 2880 + 5040 = 7920 and 2000 + 7200 = 9200, both inside the screen, so
    // the place is taken as it stands.
    QTest::newRow("on the screen") << QByteArray("ParamWindow") << 2880 << 2000 << 5040 << 7200 << 2880 << 2000;
  }
  void window_places_are_brought_onto_the_screen() {
    QFETCH(QByteArray, section);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, height);
    QFETCH(int, width);
    QFETCH(int, want_top);
    QFETCH(int, want_left);
    FreshProgram p;
    write_text(p.settings_file(), "[" + section + "]\nTop=" + QByteArray::number(top) +
                                      "\nLeft=" + QByteArray::number(left) + "\nHeight=" +
                                      QByteArray::number(height) + "\nWidth=" + QByteArray::number(width) + "\n");
    Module1& m = defaults();
    ReadIniSettings(m, p.settings_file(), kScreen, kStart);
    // Both windows go through the same rows; the section name picks the fields to look at.
    const bool param = section == "ParamWindow";
    QCOMPARE(param ? m.ParamWindowTop : m.FitWindowTop, want_top);
    QCOMPARE(param ? m.ParamWindowLeft : m.FitWindowLeft, want_left);
    // The window is moved, not shrunk: its height comes through as given.
    QCOMPARE(param ? m.ParamWindowHeight : m.FitWindowHeight, height);
  }

  void captions_are_read_for_the_sizes_given() {
    FreshProgram p;
    // The keys count from 01 and the tables from 0, so DSLabel01 lands in DSLabel(0). DSLabel04
    // and GenLabel03 lie one past the sizes given in the same section.
    write_text(p.settings_file(),
               "[FittingModelGeneric-2]\nMaximumDS=50\nParamsPerDS=3\nGeneralParams=2\n"
               "DSLabel01=DeltaY\nDSLabel02=Ln A\nDSLabel03=ABCDEFGHIJKLMNO\nDSLabel04=Ln K3\n"
               "GenLabel01=Sigma\nGenLabel02=N2\nGenLabel03=N3\n");
    Module1& m = defaults();
    ReadIniSettings(m, p.settings_file(), kScreen, kStart);
    QCOMPARE(m.MaximumDS, 50);
    // The six letters are padded with six blanks to the field width of 12.
    QCOMPARE(m.DSLabel(0), QStringLiteral("DeltaY      "));
    QCOMPARE(m.DSLabel(2), QStringLiteral("ABCDEFGHIJK "));  // 11 characters of a longer caption
    QCOMPARE(m.DSLabel(3).trimmed(), QStringLiteral("DSLabel3"));  // beyond ParamsPerDS: not read
    QCOMPARE(m.GenLabel(1).trimmed(), QStringLiteral("N2"));
    QCOMPARE(m.GenLabel(2).trimmed(), QStringLiteral("GenLabel2"));
  }

  void values_outside_their_tables_keep_the_defaults_data() {
    QTest::addColumn<QByteArray>("text");
    // 51 is one past the 50 sets that the caption test above has accepted, 7 is one past the 6
    // rows of the defaults, and 0 would leave no general parameter.
    QTest::newRow("sizes") << QByteArray(
        "[FittingModelGeneric-2]\nMaximumDS=51\nParamsPerDS=7\nGeneralParams=0\n");
    QTest::newRow("negative sizes") << QByteArray(
        "[FittingModelGeneric-2]\nMaximumDS=-1\nParamsPerDS=-6\nGeneralParams=13\n");
    // FontBold is held in an int16_t. Cut to 16 bits, 70000 would turn into 70000 - 65536 = 4464
    // and pass for a set flag, so the range must be checked on the wider number.
    QTest::newRow("font") << QByteArray("[Font]\nFontName=\nFontSize=0\nFontBold=70000\n");
    QTest::newRow("window sizes") << QByteArray("[ParamWindow]\nHeight=-5\nWidth=0\n");
    // 256 and -1 are the first values outside a colour part's 0 to 255. Color8=-2 must be dropped
    // before the modulo is taken, so that index 8 keeps its default.
    QTest::newRow("colours") << QByteArray(
        "[GenericPlotColors]\nRColor2=256\nGColor2=-1\nBColor3=99999\nColor8=-2\n");
  }
  // Each row spoils one group of keys, yet the checks cover all the groups, so a bad value that
  // spills into another setting is noticed too.
  void values_outside_their_tables_keep_the_defaults() {
    QFETCH(QByteArray, text);
    FreshProgram p;
    write_text(p.settings_file(), text);
    Module1& m = defaults();
    ReadIniSettings(m, p.settings_file(), kScreen, kStart);
    QCOMPARE(m.MaximumDS, 15);
    QCOMPARE(m.ParamsPerDS, 6);
    QCOMPARE(m.GeneralParams, 6);
    QCOMPARE(m.FontName, QStringLiteral("MS Sans Serif"));
    QCOMPARE(m.FontSize, int16_t(10));
    QCOMPARE(m.FontBold, int16_t(0));
    // The expected size comes from the function for the default place, with the same screen, so it
    // follows a change of that default.
    QCOMPARE(m.ParamWindowHeight, default_main_window_place(kScreen).Height);
    QCOMPARE(m.ParamWindowWidth, default_main_window_place(kScreen).Width);
    QCOMPARE(the_plot_state().PalRed(2), int16_t(255));
    QCOMPARE(the_plot_state().PalGreen(2), int16_t(0));
    QCOMPARE(the_plot_state().PalBlue(3), int16_t(0));
    // Red 255 with green and blue 0 packs to 255, so the packed colour agrees with the three parts
    // checked above.
    QCOMPARE(the_plot_state().PlotColor(2), 255);
    QCOMPARE(the_plot_state().SetColorIndex(8), int16_t(8));
  }

  void colours_are_read_with_the_palette_index_mod_10() {
    FreshProgram p;
    // Color7=13 is in range for the file but not for the palette, and is brought down to 13 mod 10
    // = 3.
    write_text(p.settings_file(), "[GenericPlotColors]\nRColor10=1\nGColor10=2\nBColor10=3\nColor7=13\n");
    Module1& m = defaults();
    ReadIniSettings(m, p.settings_file(), kScreen, kStart);
    QCOMPARE(the_plot_state().SetColorIndex(7), int16_t(3));
    // The index is kept in a second table as well, and the read must fill both alike.
    QCOMPARE(the_plot_state().SavedColorIndex(7), int16_t(3));
    // 1 + 512 + 196608 = 197121; three different parts show up a swapped order.
    QCOMPARE(the_plot_state().PlotColor(10), 1 + 256 * 2 + 65536 * 3);
    // Index 0 is what 10 mod 10 gives, so entry 0 has to follow entry 10 when that is read from
    // the file.
    QCOMPARE(the_plot_state().PlotColor(0), the_plot_state().PlotColor(10));
  }

  // A settings file that exists but cannot be read is left alone: no start
  // stamp, no default written over it.
  void an_unreadable_file_is_neither_read_nor_written() {
    FreshProgram p;
    // A FIFO exists but is no regular file. A plain open for reading would wait for a writer, so
    // the test would hang if the kind of file were not looked at first.
    QVERIFY(::mkfifo(p.settings_file().toLocal8Bit().constData(), 0666) == 0);
    Module1& m = defaults();
    const QString font = m.FontName;
    QVERIFY(!ReadIniSettings(m, p.settings_file(), kScreen, kStart));
    QCOMPARE(m.FontName, font);
    // Still there and still no regular file: the start has not replaced the FIFO with a file of
    // its own.
    QVERIFY(QFileInfo(p.settings_file()).exists() && !QFileInfo(p.settings_file()).isFile());
    // The writer must refuse as well, and say so by returning false, since the exit would
    // otherwise put a new file in its place.
    QVERIFY(!WriteIniSettings(FontSettings{}, {}, {}, p.settings_file()));
    QVERIFY(!QFileInfo(p.settings_file()).isFile());
  }

  void the_writer_keeps_its_order_and_leaves_other_keys_alone() {
    FreshProgram p;
    write_text(p.settings_file(),
               "[LastAccess]\nDate=12-21-2026\nTime=17:05:09\n[FittingModelGeneric-2]\nMaximumDS=50\n");
    defaults();
    // The accessor returns a reference, so this changes the table itself. Color1 becomes the one
    // index line that differs from n mod 10.
    the_plot_state().SetColorIndex(1) = 4;
    // After name and size come bold, italic, underline and strike, as the expected lines show.
    // 8.25 is written as 9.
    FontSettings font{QStringLiteral("Arial"), 8.25, true, false, false, true};
    // The members run top, left, height, width. Eight different numbers show up a swapped member
    // or a swapped window.
    WriteIniSettings(font, WindowPlace{1, 2, 3, 4}, WindowPlace{5, 6, 7, 8}, p.settings_file());

    // Sections already in the file keep their place at the front, and the missing ones are added
    // behind them in the writer's order.
    QStringList want{"[LastAccess]", "Date=12-21-2026", "Time=17:05:09", "[FittingModelGeneric-2]",
                     "MaximumDS=50", "[Font]", "FontName=Arial", "FontSize=9", "FontBold=1",
                     "FontItalic=0", "FontUnderline=0", "FontStrike=1", "[ParamWindow]", "Top=1",
                     "Left=2", "Height=3", "Width=4", "[FitWindow]", "Top=5", "Left=6", "Height=7",
                     "Width=8", "[GenericPlotColors]"};
    for (int k = 1; k <= 10; ++k)
      want << QStringLiteral("RColor%1=%2").arg(k).arg(the_plot_state().PalRed(k))
           << QStringLiteral("GColor%1=%2").arg(k).arg(the_plot_state().PalGreen(k))
           << QStringLiteral("BColor%1=%2").arg(k).arg(the_plot_state().PalBlue(k));
    // Fifty index lines follow the thirty palette lines. For n = 10, 20 and so on the value is 0,
    // not 10.
    for (int n = 1; n <= 50; ++n) want << QStringLiteral("Color%1=%2").arg(n).arg(n == 1 ? 4 : n % 10);
    QCOMPARE(file_lines(p.settings_file()), want);
  }

  // The settings go into the file in one write: a disk that fills part-way
  // leaves the whole old file, never some keys new and the rest old.
  void a_full_disk_leaves_the_old_settings_whole() {
    FreshProgram p;
    const QByteArray before = "[LastAccess]\nDate=12-21-2026\nTime=17:05:09\n[Font]\nFontName=Old\n";
    write_text(p.settings_file(), before);
    defaults();
    bool written = true;
    {
      // The old text has 63 bytes, so the limit is 263. The eighty colour lines alone need more
      // than 700. The limit object lives only in this block and is gone before the file is read
      // back.
      tolv::test::FileSizeLimit full(before.size() + 200);  // room for a few keys, not for all
      written = WriteIniSettings(FontSettings{QStringLiteral("Arial"), 8.25, true, false, false, true},
                                 WindowPlace{1, 2, 3, 4}, WindowPlace{5, 6, 7, 8}, p.settings_file());
    }
    QVERIFY(!written);
    QFile f(p.settings_file());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The raw bytes are compared, so even a changed line end would be seen.
    QCOMPARE(f.readAll(), before);
  }

  void font_size_is_written_rounded_up_data() {
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("line");
    QTest::newRow("whole") << 10.0 << QStringLiteral("FontSize=10");
    // Plain rounding would give 8 here and 12 in the next row; only rounding up gives 9 and 13.
    QTest::newRow("a quarter") << 8.25 << QStringLiteral("FontSize=9");
    QTest::newRow("just above") << 12.01 << QStringLiteral("FontSize=13");
  }
  void font_size_is_written_rounded_up() {
    QFETCH(double, size);
    QFETCH(QString, line);
    FreshProgram p;
    defaults();
    // No file exists yet, so the writer makes it. The style flags and both places are left at
    // their initial values, as only the size line is looked at.
    WriteIniSettings(FontSettings{QStringLiteral("Arial"), size}, {}, {}, p.settings_file());
    QVERIFY(file_lines(p.settings_file()).contains(line));
  }

  void what_is_written_is_read_back() {
    FreshProgram p;
    defaults();
    the_plot_state().PalBlue(4) = 17;
    the_plot_state().SetColorIndex(12) = 9;
    // Both places lie wholly on the screen, ending at 5000 down and 7100 across, so the bounds in
    // the reader leave them alone and the numbers must come back unchanged.
    WriteIniSettings(FontSettings{QStringLiteral("Courier"), 11, false, true, true, false},
                     WindowPlace{1000, 1100, 4000, 6000}, WindowPlace{2000, 2100, 3000, 5000},
                     p.settings_file());
    // The values are still in memory after the write. They are cleared and the defaults set again,
    // so what is found below can only have come from the file.
    tolv::test::reset_program_state();
    Module1& n = defaults();
    ReadIniSettings(n, p.settings_file(), kScreen, kStart);
    QCOMPARE(n.FontName, QStringLiteral("Courier"));
    QCOMPARE(n.FontSize, int16_t(11));
    QCOMPARE(n.FontItalic, int16_t(1));
    QCOMPARE(n.FontUnderline, int16_t(1));
    // The outer parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    QCOMPARE((WindowPlace{n.ParamWindowTop, n.ParamWindowLeft, n.ParamWindowHeight, n.ParamWindowWidth}),
             (WindowPlace{1000, 1100, 4000, 6000}));
    QCOMPARE((WindowPlace{n.FitWindowTop, n.FitWindowLeft, n.FitWindowHeight, n.FitWindowWidth}),
             (WindowPlace{2000, 2100, 3000, 5000}));
    QCOMPARE(the_plot_state().PalBlue(4), int16_t(17));
    QCOMPARE(the_plot_state().SetColorIndex(12), int16_t(9));
  }
};

// The class with Q_OBJECT stands in a .cpp file, so the generated .moc has to be included after it
// for the test to link.
TOLV_TEST_MAIN(SettingsTest)
#include "settings_test.moc"
