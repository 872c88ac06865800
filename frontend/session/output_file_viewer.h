// "&View" of the Output File menu: the output file shown read-only in the
// window OutFile1, whose size is remembered for the rest of the run.
#pragma once

#include <cstdint>

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tolv::front {

// The viewer's own size: its design size the first time in a run, then the
// size it had when it last closed.
struct ViewerSize {
  int16_t OutViewSized = 0;  // -1 once the viewer has been shown
  int32_t OutViewWidth = 0;
  int32_t OutViewHeight = 0;
};
ViewerSize& the_viewer_size();

struct CommandContext;
struct Module1;

class OutFile1 : public QDialog {
  Q_OBJECT
 public:
  // Shows TEXT, the output file's contents, under its path as the caption.
  OutFile1(const Module1& m, const QString& text, QWidget* parent = nullptr);
  ~OutFile1() override;

  QPlainTextEdit* OutFileText() const { return text_; }
  QPushButton* IsOK() const { return ok_; }

 private:
  QPlainTextEdit* text_ = nullptr;
  QPushButton* ok_ = nullptr;
};

void SeeOutFile_Click(CommandContext& c);

}  // namespace tolv::front
