// "Add &Comments" of the Output File menu: lines of the user's own appended
// to the output file, each marked with a back-quote.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tolv::front {

struct CommandContext;

// The output-file lines of a comment: each line that ends in a line break
// becomes a back-quote and the line (empty lines too); the text after the
// last line break is added the same way when it holds anything but blanks.
QStringList comment_lines(const QString& text);

class Comments : public QDialog {
  Q_OBJECT
 public:
  explicit Comments(QWidget* parent = nullptr);

  QPlainTextEdit* Text1() const { return text_; }
  QPushButton* IsOK() const { return ok_; }
  QPushButton* IsCancel() const { return cancel_; }

 private:
  void IsOK_Click();

  QPlainTextEdit* text_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

void AddComments_Click(CommandContext& c);

}  // namespace tolv::front
