// Paths shortened for a narrow list: the file name stays whole, the folders
// give up their middle.
#include <QFontMetrics>
#include <QtTest>

#include "front_test_support.h"
#include "app/path_elision.h"

using namespace tolv::front;

class PathElisionTest : public QObject {
  Q_OBJECT
 private slots:
  void paths_keep_their_file_names_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("start");  // what the shown text begins with
    QTest::addColumn<QString>("end");    // and ends with
    const QString deep = QStringLiteral("/home/lab/runs/experiment_2026_12_21/cell_2_interference/");
    // Each row gives what must survive at both ends: here the root of the path and the whole file
    // name, with the ellipsis in place of the folders just before it.
    QTest::newRow("a deep scan") << deep + QStringLiteral("monomer_dimer_20k.dat") << QStringLiteral("/home")
                                 << QStringLiteral("\u2026/monomer_dimer_20k.dat");
    QTest::newRow("an entry cut at its start")
        << QStringLiteral("...periment_2026_12_21/cell_2_interference/monomer_dimer_30k.dat")
        << QStringLiteral("...") << QStringLiteral("\u2026/monomer_dimer_30k.dat");
    // With no folder to shorten, the name itself gives up its middle.
    QTest::newRow("a long bare name") << QStringLiteral("monomer_dimer_20k_after_cleaning_the_cell_windows.dat")
                                      << QStringLiteral("monomer") << QStringLiteral("windows.dat");
    // The leading blanks are the indentation and must be kept along with the first letters.
    QTest::newRow("an indented folder") << QStringLiteral("        experiment_2026_12_21_second_cell")
                                        << QStringLiteral("        exp") << QStringLiteral("cell");
  }
  void paths_keep_their_file_names() {
    QFETCH(QString, path);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const QFontMetrics metrics(QApplication::font());
    // Measured from the font in use: one and a half times the width of a 21-character file name
    // leaves room for that name whole and a little of its folders.
    const int width = metrics.horizontalAdvance(QStringLiteral("monomer_dimer_20k.dat")) * 3 / 2;
    const QString shown = elide_path(path, metrics, width);
    QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
    QVERIFY2(shown.startsWith(start), qPrintable(shown));
    QVERIFY2(shown.endsWith(end), qPrintable(shown));
    // This is the single ellipsis character, so the three dots that already begin one of the rows
    // do not satisfy the check.
    QVERIFY(shown.contains(u'\u2026'));
  }

  void a_path_that_fits_is_shown_whole() {
    const QFontMetrics metrics(QApplication::font());
    const QString path = QStringLiteral("/data/monomer_dimer_20k.dat");
    // The width is exactly that of the path, so the limit itself still counts as fitting.
    QCOMPARE(elide_path(path, metrics, metrics.horizontalAdvance(path)), path);
  }

  void a_file_name_wider_than_the_list_loses_its_own_middle() {
    const QFontMetrics metrics(QApplication::font());
    const QString name = QStringLiteral("monomer_dimer_20k_after_cleaning.dat");
    // Half the name's width cannot hold the name, so the folder goes entirely and the shown text
    // begins with the name's own first letters.
    const int width = metrics.horizontalAdvance(name) / 2;
    const QString shown = elide_path(QStringLiteral("/data/") + name, metrics, width);
    QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
    QVERIFY2(shown.startsWith(QStringLiteral("mono")) && shown.endsWith(QStringLiteral(".dat")), qPrintable(shown));
  }
};

TOLV_TEST_MAIN(PathElisionTest)
#include "path_elision_test.moc"
