// The dialog "Save Parameters" / "Restore Parameters" (SaveFit) and the two
// menu commands that open it.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tolv::front {

struct CommandContext;

class SaveFit : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { kSave, kRestore };
  SaveFit(Mode mode, QWidget* parent = nullptr);

  Mode mode() const { return mode_; }
  QLabel* ParLabel() const { return label_; }
  QLineEdit* NewPar() const { return comment_; }
  QListWidget* ParList() const { return list_; }
  QPushButton* SavePar() const { return save_; }
  QPushButton* IsCancel() const { return cancel_; }

 private:
  Mode mode_;
  QLabel* label_ = nullptr;
  QLineEdit* comment_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// "Save Parameters": the table is read first (a refused cell ends the
// command), then the dialog takes the comment of the new entry.
void SavePar_Click(CommandContext& c);
// "Restore Parameters": the chosen entry's values go to the table and the
// engine, its factors to the data sets it was saved for, and the active
// data are rebuilt.
void RestPar_Click(CommandContext& c);

}  // namespace tolv::front
