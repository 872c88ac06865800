// The plot-file reader on strings: the titles it shows, the separators it
// takes, and what it keeps of a file without data, a truncated file and one
// of more points than the tables hold.
#include <memory>

#include <QtTest>

#include "front_test_main.h"

#include "plots/plot_file_reader.h"
#include "plots/plot_tables.h"

using namespace tolv::front;

namespace {

// Pads with blanks on the right; text already N long or longer comes back whole, since the count
// is held at zero and nothing is cut.
QByteArray padded(const QByteArray& s, int n) { return s + QByteArray(std::max<qsizetype>(0, n - s.size()), ' '); }

// Record 1 in discard mode: a blank, 79 title characters, "!".
QByteArray discard_title(const QByteArray& title) { return " " + padded(title, 79) + "!"; }
// Record 2 as the engine writes it: the subtitle field, then the stamp.
QByteArray stamped(const QByteArray& subtitle) { return " " + padded(subtitle, 79) + "12:34:56 ON 02/03/2026"; }

// Ends each record, the last one too, with CR LF. A test that needs an unfinished last line
// appends it to the result.
QByteArray file_of(const QList<QByteArray>& records) {
  QByteArray out;
  for (const QByteArray& r : records) out += r + "\r\n";
  return out;
}

// One data line of four numbers: x, y, a constant zero and the code. The reader has to pass over
// the third, so the code is the fourth number of a point.
QByteArray fit_point(double x, double y, int code) {
  return QByteArray("  ") + QByteArray::number(x, 'G', 6).rightJustified(10) + "     " +
         QByteArray::number(y, 'G', 6).rightJustified(10) + "         0.00000     " +
         QByteArray::number(code).rightJustified(5);
}

struct Point {
  float x;
  float y;
  int code;
};

}  // namespace

// Makes the status type known to QVariant, in which the test table stores its columns.
Q_DECLARE_METATYPE(PlotFileRead::Status)

class PlotFileReaderTest : public QObject {
  Q_OBJECT
 private slots:
  void reads_records_data();
  void reads_records();
  void unreadable_header_keeps_the_previous_plot();
  void progress_moves_in_tenths();
  void caption_shows_the_path_or_its_end();
};

// Each row gives a whole plot file as text and what the tables must hold after it. Points are
// given as whole hundredths, so 6.5 is written 650 and the float comparison becomes one of
// integers; an empty list skips the point checks.
void PlotFileReaderTest::reads_records_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<PlotFileRead::Status>("status");
  QTest::addColumn<int>("declared");
  QTest::addColumn<int>("read");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("subtitle");
  QTest::addColumn<QString>("x_title");
  QTest::addColumn<QString>("y_title");
  QTest::addColumn<QList<int>>("first_and_last");  // x, y, code of point 1 and of the last point

  const QByteArray head = file_of({discard_title("Outfile: /data/run.log"), stamped("CONC vs XI (R^2/2) : All Data Sets"),
                                   " XI = R^2/2 (cm^2)", " CONC (FRINGE)"});
  // Covers the full engine layout: the padding and the "!" vanish from the title, the padded
  // subtitle and the stamp are joined by "  ::  ", and negative codes are read as they stand.
  QTest::newRow("engine's fit plot") << head + file_of({"              3", fit_point(6.5, 0.25, 1),
                                                         fit_point(6.75, 1.5, 2), fit_point(7, 3, -58)})
                                     << PlotFileRead::Read << 3 << 3 << "Outfile: /data/run.log"
                                     << "CONC vs XI (R^2/2) : All Data Sets  ::  12:34:56 ON 02/03/2026"
                                     << "XI = R^2/2 (cm^2)" << "CONC (FRINGE)" << QList<int>{650, 25, 1, 700, 300, -58};

  QByteArray full(79, 'T');
  // The leading blank shifts the text by one, so index 77 is column 79. The expected title is 77
  // T's, columns 2 to 78: Y and Z are not shown.
  full[77] = 'Y';
  full[78] = 'Z';  // columns 79 and 80 of the record
  QTest::newRow("title filling columns 2-80, subtitle without stamp")
      << file_of({" " + full, " Species concentration", " XI", " c", " 1", "  0.100000E+01  0.200000E+01  0.000000E+00    3"})
      << PlotFileRead::Read << 1 << 1 << QString(77, u'T') << "Species concentration" << "XI" << "c"
      << QList<int>{100, 200, 3, 100, 200, 3};

  // Points are read as a stream of numbers, not line by line: the second one, -3.25, 40, 0 and
  // -57, is spread over three lines.
  QTest::newRow("commas and line ends separate numbers")
      << file_of({" t", " s", " x", " y", "2", "1.5,2.5,0,7", "-3.25", "4.0e1", "0 , -57"})
      << PlotFileRead::Read << 2 << 2 << "t" << "s" << "x" << "y" << QList<int>{150, 250, 7, -325, 4000, -57};

  QTest::newRow("no data") << file_of({discard_title("empty"), stamped("DEVs vs XI"), " x", " y", "              0"})
                           << PlotFileRead::NoData << 0 << 0 << "empty" << "DEVs vs XI  ::  12:34:56 ON 02/03/2026"
                           << "x" << "y" << QList<int>{};

  // Five points are declared, two are complete, and the last line stops after x and y. The partial
  // point is dropped and read is 2, yet the status remains Read.
  QTest::newRow("truncated: the count promises more than the file holds")
      << file_of({" t", " s", " x", " y", "              5", fit_point(1, 2, 1), fit_point(3, 4, 1)}) + "  5.0 6.0"
      << PlotFileRead::Read << 5 << 2 << "t" << "s" << "x" << "y" << QList<int>{100, 200, 1, 300, 400, 1};

  // The x of each point is its own index, so the last point kept must have x equal to
  // kPlotEntries; the five beyond it are counted in declared but not stored. These lines end in a
  // bare LF, which the reader must take as well.
  QByteArray many = file_of({" t", " s", " x", " y", QByteArray::number(kPlotEntries + 5)});
  for (int i = 1; i <= kPlotEntries + 5; ++i) many += QByteArray::number(i) + " 1 0 1\n";
  QTest::newRow("more points than the tables hold")
      << many << PlotFileRead::Read << kPlotEntries + 5 << kPlotEntries << "t" << "s" << "x" << "y"
      << QList<int>{100, 100, 1, kPlotEntries * 100, 100, 1};
}

// Reads the row's text into tables that already hold a plot, then checks the result, the tables
// and the message made from them.
void PlotFileReaderTest::reads_records() {
  QFETCH(QByteArray, text);
  QFETCH(PlotFileRead::Status, status);
  QFETCH(int, declared);
  QFETCH(int, read);
  QFETCH(QString, title);
  QFETCH(QString, subtitle);
  QFETCH(QString, x_title);
  QFETCH(QString, y_title);
  QFETCH(QList<int>, first_and_last);

  auto tables = std::make_unique<PlotTables>();
  PlotTables& t = *tables;
  // A previous plot of many points: none of it may show through.
  for (int i = 1; i <= 10; ++i) t.PlotX(i) = 99.0f;
  // The tables start out as loaded, so the row without data shows that the reader clears both the
  // count and the flag.
  t.PlotNumPoints = 10;
  t.PlotLoaded = -1;

  const PlotFileRead r = read_plot_text(text, t);
  QCOMPARE(r.status, status);
  QCOMPARE(r.declared, declared);
  QCOMPARE(r.read, read);
  QCOMPARE(t.PlotNumPoints, read);
  QCOMPARE(t.PlotLoaded, int16_t(status == PlotFileRead::Read ? -1 : 0));
  QCOMPARE(t.PlotTitle, title);
  QCOMPARE(t.PlotSubtitle, subtitle);
  QCOMPARE(t.PlotXTitle, x_title);
  QCOMPARE(t.PlotYTitle, y_title);
  // The header line is kept raw, with its blanks and the "!" that the titles lose; only the line
  // end is taken off.
  QByteArray record1 = text.left(text.indexOf('\n'));
  if (record1.endsWith('\r')) record1.chop(1);
  QCOMPARE(t.PlotHeaderLine1, record1);
  if (!first_and_last.isEmpty()) {
    QCOMPARE(qRound(t.PlotX(1) * 100), first_and_last[0]);
    QCOMPARE(qRound(t.PlotY(1) * 100), first_and_last[1]);
    QCOMPARE(int(t.PlotCode(1)), first_and_last[2]);
    QCOMPARE(qRound(t.PlotX(read) * 100), first_and_last[3]);
    QCOMPARE(qRound(t.PlotY(read) * 100), first_and_last[4]);
    QCOMPARE(int(t.PlotCode(read)), first_and_last[5]);
  }
  // Only a plain read is silent.
  const QString problem = plot_read_problem(r, QStringLiteral("/w/plot.dat"));
  // A truncated file or one with too many points has status Read and still needs a message, so
  // testing the status alone would hide the loss.
  QCOMPARE(problem.isEmpty(), status == PlotFileRead::Read && !r.truncated() && !r.over_capacity());
  if (status == PlotFileRead::NoData)
    QCOMPARE(problem, QStringLiteral("The Current File Contained No Data!\n\r/w/plot.dat"));
}

// Reads a good plot first, then three texts that fail before the data: an empty one, one that ends
// after the third record, and one whose point count is not a number. The last has a readable
// title, so the tables may not be changed until the count has been read.
void PlotFileReaderTest::unreadable_header_keeps_the_previous_plot() {
  auto tables = std::make_unique<PlotTables>();
  PlotTables& t = *tables;
  read_plot_text(file_of({" old", " s", " x", " y", "1", "1 2 0 1"}), t);
  for (const QByteArray& text : {QByteArray(), file_of({" new", " s", " x"}), file_of({" new", " s", " x", " y", "many"})}) {
    const PlotFileRead r = read_plot_text(text, t);
    QCOMPARE(r.status, PlotFileRead::Unreadable);
    QCOMPARE(t.PlotTitle, QStringLiteral("old"));
    QCOMPARE(t.PlotNumPoints, 1);
    QCOMPARE(t.PlotLoaded, int16_t(-1));
    QVERIFY(!plot_read_problem(r, QStringLiteral("p")).isEmpty());
  }
}

// The callback must come ten times, from 10 to 100, whether or not the number of points divides by
// ten.
void PlotFileReaderTest::progress_moves_in_tenths() {
  QByteArray text = file_of({" t", " s", " x", " y", "100"});
  for (int i = 0; i < 100; ++i) text += "1 1 0 1\n";
  QList<int> seen;
  auto tables = std::make_unique<PlotTables>();
  read_plot_text(text, *tables, [&](int percent) { seen << percent; });
  QCOMPARE(seen, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));

  // 24 points in steps of 2 would count on to 120.
  text = file_of({" t", " s", " x", " y", "24"});
  for (int i = 0; i < 24; ++i) text += "1 1 0 1\n";
  seen.clear();
  read_plot_text(text, *tables, [&](int percent) { seen << percent; });
  // A step of 24 / 10 cut to 2 would give twelve calls; the bar must stop at 100.
  QCOMPARE(seen, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

// A path of 20 characters is shown whole. The long one has 16 + 21 = 37, and its last 21 are shown
// behind three dots. The blanks that end the title are kept in both.
void PlotFileReaderTest::caption_shows_the_path_or_its_end() {
  const QString title = QStringLiteral("Tolvane V1.08   ");
  QCOMPARE(plot_window_caption(title, QString(20, u'a')), title + " [" + QString(20, u'a') + "]");
  const QString long_path = QStringLiteral("/home/user/runs/") + QString(21, u'b');
  QCOMPARE(plot_window_caption(title, long_path), title + " [..." + QString(21, u'b') + "]");
}

TOLV_TEST_MAIN(PlotFileReaderTest)
#include "plot_file_reader_test.moc"
