// The data-set pages of the choice dialogs: which rows and tabs are offered
// for a number of data sets, how a row names its file, and how check boxes
// and option buttons are read back.
#include <QAbstractButton>
#include <QTabBar>
#include <QtTest>

#include "common/data_set_pages.h"
#include "front_test_main.h"

using namespace tolv::front;

namespace {

QStringList names(int n) {
  QStringList list;
  for (int i = 1; i <= n; ++i) list << QStringLiteral("scan%1.dat").arg(i);
  return list;
}

// count() includes the hidden tabs, so the captions are filtered by visibility and come back in
// tab order.
QStringList visible_tab_captions(const DataSetPages& pages) {
  QStringList captions;
  for (int t = 0; t < pages.count(); ++t)
    if (pages.isTabVisible(t)) captions << pages.tabText(t);
  return captions;
}

// isHidden() reports a row's own hidden state, whereas isVisible() would also be false for rows on
// a tab that is not in front or in a window not yet shown. That lets the rows of all tabs be
// counted without showing the pages.
int rows_not_hidden(const DataSetPages& pages) {
  int shown = 0;
  for (int r = 0; r < DataSetPages::kRows; ++r)
    if (!pages.row(r)->isHidden()) ++shown;
  return shown;
}

}  // namespace

class DataSetPagesTest : public QObject {
  Q_OBJECT

 private slots:
  void tabs_follow_the_number_of_sets_data();
  void tabs_follow_the_number_of_sets();
  void row_caption_data();
  void row_caption();
  void a_name_with_an_ampersand_shows_it();
  void check_boxes_read_back_in_row_order();
  void option_buttons_choose_one_set_across_tabs();
  void offering_again_clears_every_tick();
  void rows_lie_on_their_tabs();
};

// The cases sit on both sides of a tab's end: 10 sets fill one tab, and the eleventh opens a
// second one captioned "11 - 11". The last caption ends at the number of sets, not at the end of
// the tab's range.
void DataSetPagesTest::tabs_follow_the_number_of_sets_data() {
  QTest::addColumn<int>("sets");
  QTest::addColumn<QStringList>("tabs");
  QTest::newRow("one set") << 1 << QStringList{"1 - 1"};
  QTest::newRow("a full first tab") << 10 << QStringList{"1 - 10"};
  QTest::newRow("eleven") << 11 << QStringList{"1 - 10", "11 - 11"};
  QTest::newRow("thirteen") << 13 << QStringList{"1 - 10", "11 - 13"};
  QTest::newRow("thirty-one")
      << 31 << QStringList{"1 - 10", "11 - 20", "21 - 30", "31 - 31"};
  QTest::newRow("fifty")
      << 50 << QStringList{"1 - 10", "11 - 20", "21 - 30", "31 - 40", "41 - 50"};
}

void DataSetPagesTest::tabs_follow_the_number_of_sets() {
  QFETCH(int, sets);
  QFETCH(QStringList, tabs);
  DataSetPages pages(DataSetPages::RowKind::CheckBox, QStringLiteral("PlotSet"), 3315);
  pages.show_rows(names(sets));
  QCOMPARE(visible_tab_captions(pages), tabs);
  QCOMPARE(pages.rows_shown(), sets);
  QCOMPARE(rows_not_hidden(pages), sets);
  QCOMPARE(pages.currentIndex(), 0);
}

void DataSetPagesTest::row_caption_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  const QString n23 = QStringLiteral("/data/run17/abcdefg.dat");  // 23 characters
  const QString n24 = QStringLiteral("/data/run17/abcdefgh.dat");  // 24 characters
  const QString n30 = QStringLiteral("/data/experiments/scan-003.dat");
  // These checks guard the samples themselves: the cases below only test the limit between 23 and
  // 24 characters if the names have exactly these lengths.
  QCOMPARE(n23.size(), 23);
  QCOMPARE(n24.size(), 24);
  QCOMPARE(n30.size(), 30);
  QTest::newRow("23 characters shown whole") << 3 << n23 << " 3:  /data/run17/abcdefg.dat";
  QTest::newRow("24 characters shown by the last 21")
      << 3 << n24 << " 3:  ...ta/run17/abcdefgh.dat";
  // mid(9) skips nine of the 30 characters and leaves the last 21.
  QTest::newRow("30 characters: characters 10..30")
      << 3 << n30 << " 3:  ..." + n30.mid(9);
  // With its five blanks this name has 28 characters, so it would be shortened if they counted.
  QTest::newRow("blanks around the name do not count")
      << 12 << "  " + n23 + "   " << " 12:  " + n23;
}

void DataSetPagesTest::row_caption() {
  QFETCH(int, number);
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QCOMPARE(DataSetPages::row_caption(number, name), caption);
}

void DataSetPagesTest::a_name_with_an_ampersand_shows_it() {
  DataSetPages pages(DataSetPages::RowKind::CheckBox, QStringLiteral("PlotSet"), 3315);
  pages.show_rows({QStringLiteral("a&b.dat")});
  // One "&" on screen: the button text doubles it, so it is no access key.
  QCOMPARE(pages.row(0)->text(), QStringLiteral(" 1:  a&&b.dat"));
}

// The rows are ticked in the order 12, 1, 4, so the sorted result shows that reading back follows
// the rows and not the order of ticking. Row 12 lies on the second tab.
void DataSetPagesTest::check_boxes_read_back_in_row_order() {
  DataSetPages pages(DataSetPages::RowKind::CheckBox, QStringLiteral("PlotSet"), 3315);
  pages.show_rows(names(14));
  // Object names carry the zero-based row index, while captions count from 1: PlotSet_13 is the
  // row of set 14.
  QCOMPARE(pages.row(13)->objectName(), QStringLiteral("PlotSet_13"));
  pages.row(12)->setChecked(true);
  pages.row(1)->setChecked(true);
  pages.row(4)->setChecked(true);
  QCOMPARE(pages.ticked_rows(), (std::vector<int>{1, 4, 12}));
  // A hidden row never counts, whatever its state.
  pages.row(30)->setChecked(true);
  QCOMPARE(pages.ticked_rows(), (std::vector<int>{1, 4, 12}));
}

// Row 0 is on the first tab and row 22 on the third (22 / 10 = 2). Qt's automatic exclusion of
// radio buttons works only among children of one parent, so a single choice across tabs needs more
// than that.
void DataSetPagesTest::option_buttons_choose_one_set_across_tabs() {
  DataSetPages pages(DataSetPages::RowKind::OptionButton, QStringLiteral("SelDataSet"), 2952);
  pages.show_rows(names(25));
  pages.row(0)->setChecked(true);
  pages.row(22)->click();
  QCOMPARE(pages.ticked_rows(), std::vector<int>{22});
  QVERIFY(!pages.row(0)->isChecked());
}

// Option buttons are the harder kind here, because Qt ignores setChecked(false) on the checked
// button of an exclusive group. The offers grow from 5 to 12 and then shrink to 4, so a tab left
// over from the larger offer would show up in the captions.
void DataSetPagesTest::offering_again_clears_every_tick() {
  for (auto kind : {DataSetPages::RowKind::CheckBox, DataSetPages::RowKind::OptionButton}) {
    DataSetPages pages(kind, QStringLiteral("Row"), 3315);
    pages.show_rows(names(5));
    pages.row(3)->setChecked(true);
    pages.show_rows(names(12));
    QVERIFY(pages.ticked_rows().empty());
    QCOMPARE(visible_tab_captions(pages), (QStringList{"1 - 10", "11 - 12"}));
    pages.show_rows(names(4));
    QCOMPARE(visible_tab_captions(pages), QStringList{"1 - 4"});
  }
}

void DataSetPagesTest::rows_lie_on_their_tabs() {
  DataSetPages pages(DataSetPages::RowKind::CheckBox, QStringLiteral("PlotSet"), 3315);
  pages.show_rows(names(50));
  // Rows 9 and 10 lie on either side of a tab's end and give tabs 0 and 1; row 49 gives tab 4, the
  // last one.
  for (int r : {0, 9, 10, 27, 49})
    QCOMPARE(pages.indexOf(pages.row(r)->parentWidget()), r / DataSetPages::kRowsPerTab);
}

TOLV_TEST_MAIN(DataSetPagesTest)
#include "data_set_pages_test.moc"
