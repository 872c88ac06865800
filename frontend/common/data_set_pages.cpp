#include "common/data_set_pages.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "twips.h"

namespace tolv::front {

namespace {

// Names of this length or more are shown by their last characters, so the
// part that tells the files apart stays in view.
constexpr int kLongName = 24;
constexpr int kShownTail = 21;

QString design_tab_caption(int t) {
  return QStringLiteral("%1 - %2").arg(t * DataSetPages::kRowsPerTab + 1)
      .arg((t + 1) * DataSetPages::kRowsPerTab);
}

// A button caption takes "&" as its access-key mark; a file name keeps its own.
QString shown_as_button_text(const QString& caption) {
  QString text = caption;
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return text;
}

}  // namespace

QString DataSetPages::row_caption(int number, const QString& file_name) {
  const QString name = file_name.trimmed();
  const QString shown =
      name.size() < kLongName ? name : QStringLiteral("...") + name.right(kShownTail);
  return QStringLiteral(" %1:  ").arg(number) + shown;
}

int DataSetPages::last_tab(int n) { return std::clamp((n - 1) / kRowsPerTab, 0, kTabs - 1); }

QString DataSetPages::last_tab_caption(int n) {
  const QString count = n > 0 ? QString::number(n) : QString();  // "##" drops a lone zero
  return QStringLiteral("%1 - %2").arg(last_tab(n) * kRowsPerTab + 1).arg(count);
}

void show_data_set_tabs(QTabWidget& tabs, int n) {
  const int last = DataSetPages::last_tab(n);
  for (int t = 0; t < DataSetPages::kTabs && t < tabs.count(); ++t) {
    tabs.setTabText(t, t == last ? DataSetPages::last_tab_caption(n) : design_tab_caption(t));
    tabs.setTabVisible(t, t <= last);
  }
}

DataSetPages::DataSetPages(RowKind kind, const QString& row_name, int row_width_twips,
                           QWidget* parent)
    : QTabWidget(parent) {
  setObjectName(QStringLiteral("SSTab1"));
  // All five captions stay in view in one row.
  setUsesScrollButtons(false);
  group_ = new QButtonGroup(this);
  group_->setExclusive(kind == RowKind::OptionButton);
  design_row_width_ = desktop::twips_to_pixels_x(row_width_twips);
  const int row_height = desktop::twips_to_pixels_y(kRowPitchTwips);
  for (int t = 0; t < kTabs; ++t) {
    auto* page = new QWidget(this);
    auto* rows = new QVBoxLayout(page);
    rows->setSpacing(0);
    for (int j = 0; j < kRowsPerTab; ++j) {
      const int r = t * kRowsPerTab + j;
      QAbstractButton* button = kind == RowKind::CheckBox
                                    ? static_cast<QAbstractButton*>(new QCheckBox(page))
                                    : new QRadioButton(page);
      button->setObjectName(row_name + QLatin1Char('_') + QString::number(r));
      button->setFixedSize(design_row_width_, row_height);
      group_->addButton(button, r);
      rows->addWidget(button);
      rows_[static_cast<std::size_t>(r)] = button;
    }
    rows->addStretch();
    addTab(page, design_tab_caption(t));
  }
}

void DataSetPages::show_rows(const QStringList& file_names) {
  rows_shown_ = std::min(static_cast<int>(file_names.size()), kRows);
  // An exclusive group keeps one button checked; it lets go of it only while
  // it is not exclusive.
  const bool exclusive = group_->exclusive();
  group_->setExclusive(false);
  for (int r = 0; r < kRows; ++r) {
    QAbstractButton* button = row(r);
    button->setChecked(false);
    const bool shown = r < rows_shown_;
    button->setText(shown ? shown_as_button_text(row_caption(r + 1, file_names[r])) : QString());
    button->setVisible(shown);
  }
  group_->setExclusive(exclusive);
  // A row keeps its design width unless the font needs more for a caption;
  // a name cut off on the right would hide what tells the files apart.
  int width = design_row_width_;
  for (int r = 0; r < rows_shown_; ++r) width = std::max(width, row(r)->sizeHint().width());
  for (QAbstractButton* button : rows_) button->setFixedWidth(width);

  show_data_set_tabs(*this, rows_shown_);
  setCurrentIndex(0);
}

std::vector<int> DataSetPages::ticked_rows() const {
  std::vector<int> ticked;
  for (int r = 0; r < rows_shown_; ++r)
    if (row(r)->isChecked()) ticked.push_back(r);
  return ticked;
}

}  // namespace tolv::front
