/*
 * Shows the contents of the output file in a modal, read-only window. SeeOutFile_Click reads the
 * whole file first and reports a failure before any window is made. The OutFile1 constructor takes
 * its size from the record behind the_viewer_size, and the destructor writes the final size back
 * there. Sizes are kept in twips and converted to pixels on the way in and out.
 */
#include "session/output_file_viewer.h"

#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "regular_file.h"
#include "common/data_store.h"
#include "common/dialog_frame.h"
#include "dialogs.h"
#include "common/command_context.h"
#include "twips.h"

namespace tolv::front {

namespace {

// A twip is 1/1440 inch: at 96 dots per inch 15 twips make a pixel, so the design size is 484 by
// 334 pixels.
constexpr int kDesignWidth = 7260;  // twips
constexpr int kDesignHeight = 5010;
constexpr int kLeastHeight = 2000;
constexpr int kLeastInnerWidth = 1500;

}  // namespace

// Made at the first call and returned by reference, so the constructor and the destructor of each
// viewer work on the same record until the program ends.
ViewerSize& the_viewer_size() {
  static ViewerSize size;
  return size;
}

OutFile1::OutFile1(const Module1& m, const QString& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OutFile1"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(m.OutFileName.trimmed());
  auto* layout = new QVBoxLayout(this);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("OutFileText"));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The engine's reports are tables in fixed columns.
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The text is a copy made at opening; lines written to the output file later do not appear in
  // it.
  text_->setPlainText(text);
  layout->addWidget(text_);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("IsOK"));
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  setMinimumSize(desktop::twips_to_pixels_x(kLeastInnerWidth), desktop::twips_to_pixels_y(kLeastHeight));
  ViewerSize& size = the_viewer_size();
  // At the first showing the stored width and height are still 0, so the design size is used and
  // the flag set. From then on the destructor has filled in both numbers.
  if (size.OutViewSized == -1) {
    resize(desktop::twips_to_pixels_x(size.OutViewWidth), desktop::twips_to_pixels_y(size.OutViewHeight));
  } else {
    size.OutViewSized = -1;
    resize(desktop::twips_to_pixels_x(kDesignWidth), desktop::twips_to_pixels_y(kDesignHeight));
  }
}

// The widget base still exists while this body runs, so width() and height() are valid, however
// the window was closed.
OutFile1::~OutFile1() {
  the_viewer_size().OutViewWidth = desktop::pixels_to_twips_x(width());
  the_viewer_size().OutViewHeight = desktop::pixels_to_twips_y(height());
}

namespace {

QString read_failure_text(files::OpenStatus status) {
  switch (status) {
    case files::OpenStatus::Missing: return QStringLiteral("There is no such file.");
    case files::OpenStatus::NotRegular: return QStringLiteral("It is not a file (a folder, a pipe or a device).");
    default: return QStringLiteral("It cannot be read.");
  }
}

}  // namespace

void SeeOutFile_Click(CommandContext& c) {
  Module1& m = c.store;
  // Read without blocking: a name that has become a FIFO must not freeze
  // the program.
  const QString name = m.OutFileName.trimmed();
  // The encoded name is a temporary that lives to the end of this statement, long enough for the
  // call that uses its pointer.
  const files::FileContent content = files::read_regular_file(QFile::encodeName(name).constData(), files::kAnySize);
  if (content.status != files::OpenStatus::Opened) {
    desktop::exclamation(QStringLiteral("Cannot Read the Output File ") + name + QStringLiteral("!\n") +
                             read_failure_text(content.status),
                         QStringLiteral("Output File Error"), &c.window);
    return;
  }
  const QString text =
      QString::fromLocal8Bit(content.bytes.data(), static_cast<qsizetype>(content.bytes.size()));
  // Declared before the viewer and so destroyed after it: the viewer stores its size first, then
  // the frame ends.
  DialogFrame frame;
  OutFile1 viewer(m, text, &c.window);
  place_by_screen(viewer);
  run_modal(viewer);
}

}  // namespace tolv::front
