// The numbering of kept plot files, the discard test and the disposal of
// the plot file in a scratch working folder.
#include <QtTest>

#include "front_test_main.h"

#include "plots/plot_file_disposal.h"

using namespace tolv::front;

namespace {

// WriteOnly truncates, so touching an existing path replaces its contents. QVERIFY returns from
// this helper alone: after a failed open the test counts as failed, but the calling test function
// runs on.
void touch(const QString& path, const QByteArray& text = "x") {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text);
}

// A file that is missing or can't be opened gives the same empty array as an empty file, so
// compare with non-empty text to prove that the file exists.
QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A scratch working folder per test, deleted with the object.
struct Folder {
  QTemporaryDir dir;
  // The work folder ends in a slash because file names are appended to it directly. The plot file
  // is in lower case here while the tests mostly write PLOT.DAT, so on a case-sensitive file
  // system they pass only if the disposal ignores case.
  PlotFilePlaces places() const {
    const QString w = dir.path() + u'/';
    return PlotFilePlaces{w, w + "plot.dat", w + "~curvna~.tmp"};
  }
  QString file(const QString& name) const { return dir.filePath(name); }
};

}  // namespace

class PlotFileDisposalTest : public QObject {
  Q_OBJECT
 private slots:
  void next_number_data();
  void next_number();
  void discard_test_data();
  void discard_test();
  void kept_plot_takes_the_next_free_name();
  void discarded_plot_waits_in_the_temporary_file();
  void kept_plot_deletes_a_waiting_discarded_one();
  void removes_the_plot_file_in_any_case();
  void missing_plot_file_is_reported();
};

// Each row lists the files present before the numbering is set up and the name that the next kept
// plot must then get.
void PlotFileDisposalTest::next_number_data() {
  QTest::addColumn<QStringList>("present");
  QTest::addColumn<QString>("first_kept");
  QTest::newRow("none") << QStringList{} << "plot_000.dat";
  QTest::newRow("000..004") << QStringList{"plot_000.dat", "plot_001.dat", "plot_002.dat", "plot_003.dat", "plot_004.dat"}
                            << "plot_005.dat";
  // Counting goes on from the highest number present, not from the first gap: 2 and 7 give 8, and
  // 000 stays unused.
  QTest::newRow("002 and 007: lower gaps stay") << QStringList{"plot_002.dat", "plot_007.dat"} << "plot_008.dat";
  // A kept plot has an underscore, exactly three digits and the extension .dat. Two digits, four
  // digits, letters or another extension don't count, so numbering starts at 000.
  QTest::newRow("other names are ignored")
      << QStringList{"plot_12.dat", "plot_abc.dat", "plotx001.dat", "plot_001.txt", "plot_0001.dat", "plot.bak"}
      << "plot_000.dat";
  QTest::newRow("a copy named in capitals counts") << QStringList{"PLOT_003.DAT"} << "plot_004.dat";
}

// Checks the number through its effect: the row's files are written first, the folder is scanned,
// and then one plot is kept. PLOT.DAT comes after the scan, as a plot made while the program runs
// would.
void PlotFileDisposalTest::next_number() {
  QFETCH(QStringList, present);
  QFETCH(QString, first_kept);
  Folder f;
  for (const QString& name : present) touch(f.file(name));
  KeptPlotNumbering n = FindPlotFileNumber(f.places().work_dir, "plot.dat");
  QCOMPARE(n.base, QStringLiteral("plot_"));
  touch(f.file("PLOT.DAT"), "fresh");
  const PlotDisposal d = dispose_plot_file(f.places(), n, false);
  QCOMPARE(d.kind, PlotDisposal::Kept);
  QCOMPARE(d.label, f.file(first_kept));
  QCOMPARE(contents(f.file(first_kept)), QByteArray("fresh"));
  // The plot file is moved, not copied: nothing may be left under its old name.
  QVERIFY(!plot_file_present(f.places()));
}

void PlotFileDisposalTest::discard_test_data() {
  QTest::addColumn<QByteArray>("record1");
  QTest::addColumn<int>("sent");  // -1 never sent, 0 keep, 1 discard
  QTest::addColumn<bool>("discarded");
  // One blank, 79 letters and the "!" make 81 characters, which puts the mark in column 81.
  const QByteArray marked = " " + QByteArray(79, 'a') + "!";
  QTest::newRow("never sent: mark in column 81") << marked << -1 << true;
  // With one character more the "!" is still in column 81 but no longer ends the record, and the
  // plot is kept.
  QTest::newRow("never sent: 82 characters") << marked + "b" << -1 << false;
  QTest::newRow("never sent: a short title ending in !") << QByteArray(" Outfile: run!.log!") << -1 << false;
  QTest::newRow("never sent: mark behind a ! in column 80") << " " + QByteArray(78, 'a') + "!!" << -1 << true;
  // A choice that was sent outranks the mark in both directions: here a marked record is kept, and
  // in the next row an unmarked one is discarded.
  QTest::newRow("kept as sent, though marked") << marked << 0 << false;
  QTest::newRow("discarded as sent") << QByteArray(" title") << 1 << true;
}

void PlotFileDisposalTest::discard_test() {
  QFETCH(QByteArray, record1);
  QFETCH(int, sent);
  QFETCH(bool, discarded);
  // The column holds an int because it needs three states; -1 becomes an empty optional, which
  // leaves the decision to the mark in record 1.
  const std::optional<bool> s = sent < 0 ? std::nullopt : std::optional<bool>(sent == 1);
  QCOMPARE(plot_is_discarded(record1, s), discarded);
}

// The scan sees an empty folder, so the numbering object doesn't know of the plot_001.dat that
// appears later. Keeping the second plot must test the name on disk, skip 001, take 002 and leave
// next at 3.
void PlotFileDisposalTest::kept_plot_takes_the_next_free_name() {
  Folder f;
  KeptPlotNumbering n = FindPlotFileNumber(f.places().work_dir, "plot.dat");
  touch(f.file("PLOT.DAT"), "one");
  QCOMPARE(dispose_plot_file(f.places(), n, false).label, f.file("plot_000.dat"));
  // A file that appeared under the next name in the meantime is not replaced.
  touch(f.file("plot_001.dat"), "someone else's");
  touch(f.file("PLOT.DAT"), "two");
  QCOMPARE(dispose_plot_file(f.places(), n, false).label, f.file("plot_002.dat"));
  QCOMPARE(contents(f.file("plot_001.dat")), QByteArray("someone else's"));
  QCOMPARE(contents(f.file("plot_002.dat")), QByteArray("two"));
  QCOMPARE(n.next, 3);
}

void PlotFileDisposalTest::discarded_plot_waits_in_the_temporary_file() {
  Folder f;
  KeptPlotNumbering n = FindPlotFileNumber(f.places().work_dir, "plot.dat");
  touch(f.file("PLOT.DAT"), "first");
  PlotDisposal d = dispose_plot_file(f.places(), n, true);
  QCOMPARE(d.kind, PlotDisposal::Discarded);
  QCOMPARE(d.label, QStringLiteral("Plot File To Be Deleted"));
  QCOMPARE(contents(f.places().temp_file), QByteArray("first"));
  // A second discard replaces the first.
  touch(f.file("PLOT.DAT"), "second");
  d = dispose_plot_file(f.places(), n, true);
  QCOMPARE(d.kind, PlotDisposal::Discarded);
  QCOMPARE(contents(f.places().temp_file), QByteArray("second"));
  QVERIFY(!plot_file_present(f.places()));
  // Discarded plots use up no number, so the first plot kept after them is still plot_000.dat.
  QCOMPARE(n.next, 0);
}

void PlotFileDisposalTest::kept_plot_deletes_a_waiting_discarded_one() {
  Folder f;
  // No folder scan here, so the base name has to be set by hand.
  KeptPlotNumbering n;
  n.base = "plot_";
  touch(f.places().temp_file, "waiting");
  touch(f.file("plot.dat"), "kept");
  QCOMPARE(dispose_plot_file(f.places(), n, false).kind, PlotDisposal::Kept);
  QVERIFY(!QFile::exists(f.places().temp_file));
}

// On a case-sensitive file system these are three separate files, and one call must remove them
// all while the kept plot_000.dat stays.
void PlotFileDisposalTest::removes_the_plot_file_in_any_case() {
  Folder f;
  touch(f.file("PLOT.DAT"));
  touch(f.file("plot.dat"));
  touch(f.file("Plot.Dat"));
  touch(f.file("plot_000.dat"));
  QString error;
  QVERIFY(remove_plot_file(f.places(), &error));
  QVERIFY(!plot_file_present(f.places()));
  QVERIFY(QFile::exists(f.file("plot_000.dat")));
}

// Without a plot file the disposal fails with an error text. The discarded plot already waiting
// must survive, so it may not be deleted before a new plot file is known to be there to replace
// it.
void PlotFileDisposalTest::missing_plot_file_is_reported() {
  Folder f;
  KeptPlotNumbering n = FindPlotFileNumber(f.places().work_dir, "plot.dat");
  touch(f.places().temp_file, "waiting");
  const PlotDisposal d = dispose_plot_file(f.places(), n, true);
  QCOMPARE(d.kind, PlotDisposal::Failed);
  QVERIFY(!d.error.isEmpty());
  QCOMPARE(contents(f.places().temp_file), QByteArray("waiting"));
}

TOLV_TEST_MAIN(PlotFileDisposalTest)
#include "plot_file_disposal_test.moc"
