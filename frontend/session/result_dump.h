// "Dump Moments or Concentrations": the dialog SaveMom lets the user choose
// the point moments or the species concentrations of the current model and
// a file, and the engine writes that file after the program's title line.
#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace tolv::front {

struct CommandContext;

class SaveMom : public QDialog {
  Q_OBJECT
 public:
  explicit SaveMom(CommandContext& c);

  QRadioButton* MomOpt(int i) const { return i == 0 ? moments_ : species_; }
  QPushButton* IsOK() const { return ok_; }
  QPushButton* IsCancel() const { return cancel_; }
  // The file written by the last OK, empty when none was.
  QString dump_file() const { return dump_file_; }

 private:
  void IsOK_Click();

  CommandContext& c_;
  QRadioButton* moments_ = nullptr;
  QRadioButton* species_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QString dump_file_;
};

void Model1_Click(CommandContext& c);

}  // namespace tolv::front
