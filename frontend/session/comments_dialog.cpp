/*
 * Lets the user type remarks in a modal dialog and appends them to the output file.
 * AddComments_Click places the dialog and runs it; OK sends the text through comment_lines, which
 * puts a backquote before each line, and on to append_output_lines. Cancel closes the dialog
 * without writing.
 */
#include "session/comments_dialog.h"

#include <algorithm>

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dialog_frame.h"
#include "dialogs.h"
#include "common/output_file_lines.h"
#include "common/command_context.h"
#include "twips.h"

namespace tolv::front {

// Lines closed by a break are kept even when empty; the text after the last break counts only if
// it holds more than spaces. "a", two breaks and "b" give three lines, "a" and one break give one,
// and empty text gives none.
QStringList comment_lines(const QString& text) {
  QString plain = text;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = plain.split(u'\n');
  const QString tail = lines.takeLast();  // the text after the last line break
  QStringList out;
  for (const QString& line : lines) out << u'`' + line;
  if (std::any_of(tail.begin(), tail.end(), [](QChar c) { return c != u' '; })) out << u'`' + tail;
  return out;
}

Comments::Comments(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Comments"));
  setWindowTitle(QStringLiteral("Comments"));
  auto* layout = new QVBoxLayout(this);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("Text1"));
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(9);
  text_->setFont(font);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Room for at least 72 wide letters and 12 lines in the fixed font.
  text_->setMinimumSize(QFontMetrics(font).horizontalAdvance(QString(72, u'M')),
                        QFontMetrics(font).lineSpacing() * 12);
  layout->addWidget(text_);
  auto* label = new QLabel(QStringLiteral("(Lines using wordwrap will appear as single lines in output file)"), this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("IsOK"));
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel_->setObjectName(QStringLiteral("IsCancel"));
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &Comments::IsOK_Click);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void Comments::IsOK_Click() {
  const QStringList lines = comment_lines(text_->toPlainText());
  // Without any lines nothing is appended and the dialog closes as accepted.
  if (!lines.isEmpty() && !append_output_lines(lines)) {
    // The comment stays in the window, so nothing typed is lost.
    desktop::exclamation(QStringLiteral("The Comment Could Not Be Added To the Output File!"),
                         QStringLiteral("Output File Error"), this);
    return;
  }
  accept();
}

void AddComments_Click(CommandContext& c) {
  DialogFrame frame;
  Comments dialog(&c.window);
  // Sized first, so the placing works with the final size.
  dialog.adjustSize();
  place_by_screen(dialog);
  run_modal(dialog);
}

}  // namespace tolv::front
