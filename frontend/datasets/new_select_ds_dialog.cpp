/*
 * Turns the ticked rows of the shared pages into a choice and passes it on through a callback, so
 * the dialog itself knows nothing of the data store. The constructor fills the rows and fixes
 * their number; OK reads them back, asks active_choice_refusal for an objection and, if there is
 * none, runs the callback before closing.
 */
#include "datasets/new_select_ds_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/data_set_pages.h"
#include "datasets/active_set_choice.h"
#include "dialogs.h"

namespace tolv::front {

NewSelectDS::NewSelectDS(const QStringList& file_names, const std::vector<bool>& active,
                         OkAction ok_action, QWidget* parent)
    : QDialog(parent), ok_action_(std::move(ok_action)) {
  setObjectName(QStringLiteral("NewSelectDS"));
  setWindowTitle(QStringLiteral("Select Data Sets"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* heading = new QLabel(QStringLiteral("Select Active Data Sets"), this);
  QFont f(QStringLiteral("Times New Roman"));
  f.setPointSize(12);
  f.setBold(true);
  heading->setFont(f);
  layout->addWidget(heading, 0, Qt::AlignHCenter);
  pages_ = new DataSetPages(DataSetPages::RowKind::CheckBox, QStringLiteral("DSUse"), 3315, this);
  pages_->setObjectName(QStringLiteral("SSTab1"));
  pages_->show_rows(file_names);
  count_ = pages_->rows_shown();
  // Rows and flags may differ in number: with five rows and three flags, the last two rows stay as
  // show_rows left them.
  for (int r = 0; r < count_ && r < static_cast<int>(active.size()); ++r)
    pages_->row(r)->setChecked(active[static_cast<std::size_t>(r)]);
  layout->addWidget(pages_);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("IsOK"));
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, [this] { IsOK_Click(); });
}

// Entry r belongs to row r, both counted from 0.
std::vector<bool> NewSelectDS::ticked() const {
  std::vector<bool> t;
  for (int r = 0; r < count_; ++r) t.push_back(pages_->row(r)->isChecked());
  return t;
}

void NewSelectDS::IsOK_Click() {
  const std::vector<bool> choice = ticked();
  const QString refusal = active_choice_refusal(choice);
  if (!refusal.isEmpty()) {
    // Nothing has changed; the dialog stays for another choice.
    desktop::exclamation(refusal, QStringLiteral("DataSet Select Error"), this);
    return;
  }
  // Calling an empty std::function would throw, so a dialog built without an action just closes.
  if (ok_action_) ok_action_(choice, this);
  accept();
}

}  // namespace tolv::front
