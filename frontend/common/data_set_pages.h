// The data-set pages of the choice dialogs: a tab control with five tabs of
// ten rows, one row per data set, each row a check box or an option button
// captioned with the set's number and file name.
//
// Plot choice, species choice and active-set choice all show their data sets
// this way.  A dialog builds the pages with its row kind and width, hands
// them the file names of the sets it offers (show_rows), and reads back which
// rows are ticked.  Rows beyond the sets offered are hidden, and so are the
// tabs after the last one in use, whose caption then ends with the number of
// the last set ("11 - 13").
#pragma once

#include <array>
#include <vector>

#include <QStringList>
#include <QTabWidget>

class QAbstractButton;
class QButtonGroup;

namespace tolv::front {

// The tabs of a five-tab, ten-row table when N rows are in use: the tabs
// after the last one in use hidden, that one captioned "11 - 13" and the
// others by their whole range.  The factor dialog's tabs follow it too.
void show_data_set_tabs(QTabWidget& tabs, int n);

class DataSetPages : public QTabWidget {
  Q_OBJECT
 public:
  static constexpr int kRows = 50;
  static constexpr int kRowsPerTab = 10;
  static constexpr int kTabs = kRows / kRowsPerTab;
  // Rows lie 300 twips apart.
  static constexpr int kRowPitchTwips = 300;

  // Check boxes choose any number of sets; option buttons exactly one.
  enum class RowKind { CheckBox, OptionButton };

  // ROW_NAME names the row controls (ROW_NAME_0 .. ROW_NAME_49), each
  // ROW_WIDTH_TWIPS wide.
  DataSetPages(RowKind kind, const QString& row_name, int row_width_twips,
               QWidget* parent = nullptr);

  // Offers one row per name, in order (row r for set r + 1), unticked; hides
  // every other row and the tabs after the last one in use.  At most 50
  // names are taken.
  void show_rows(const QStringList& file_names);
  int rows_shown() const { return rows_shown_; }

  QAbstractButton* row(int r) const { return rows_[static_cast<std::size_t>(r)]; }
  // The shown rows that are ticked (selected), in increasing order.
  std::vector<int> ticked_rows() const;

  // " n:  " and the trimmed file name, or "..." and its last 21 characters
  // when the name has 24 characters or more.
  static QString row_caption(int number, const QString& file_name);
  // Caption of the last tab in use when N sets are offered ("1 - 7",
  // "41 - 50"), and its index.
  static QString last_tab_caption(int n);
  static int last_tab(int n);

 private:
  std::array<QAbstractButton*, kRows> rows_{};
  QButtonGroup* group_ = nullptr;
  int rows_shown_ = 0;
  int design_row_width_ = 0;
};

}  // namespace tolv::front
