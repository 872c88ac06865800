// The dialog "Select Data Sets": one check box per loaded data set on the
// shared data-set pages, ticked for the active sets.  OK with at least one
// box ticked stores the choice (through OK_ACTION); an empty choice is
// refused and the dialog stays.  There is no Cancel: the close box stores
// nothing.
#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QStringList>

class QPushButton;

namespace tolv::front {

class DataSetPages;

class NewSelectDS : public QDialog {
  Q_OBJECT
 public:
  // OK_ACTION is handed the choice (one entry per loaded set) and the
  // dialog when OK finds the choice acceptable, while the dialog is still
  // open (a notice it shows opens over the dialog).
  using OkAction = std::function<void(const std::vector<bool>& ticked, QWidget* dialog)>;
  NewSelectDS(const QStringList& file_names, const std::vector<bool>& active, OkAction ok_action,
              QWidget* parent = nullptr);

  DataSetPages* pages() const { return pages_; }
  QPushButton* IsOK() const { return ok_; }
  // The boxes as they stand, one entry per loaded set.
  std::vector<bool> ticked() const;

 private:
  void IsOK_Click();

  DataSetPages* pages_ = nullptr;
  QPushButton* ok_ = nullptr;
  OkAction ok_action_;
  int count_ = 0;
};

}  // namespace tolv::front
