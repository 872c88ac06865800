// The file that the PDF printer writes.  The user names it in a save dialog
// that refuses the program's protected files (the output file, the loaded
// data files) and anything that is not a plain file (a folder, a device, a
// FIFO, which would block the program).  Qt's PDF output then writes a
// scratch file beside it; only a whole document, synced to the disk,
// replaces the named file, so a full disk or a failed write leaves what was
// there before and no scratch file behind.
#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

#include "whole_file_writer.h"

class QPrinter;
class QWidget;

namespace tolv::front {

// Asks for the PDF file to print to until the user names one that may be
// written or cancels (nothing).  A name typed without an extension gets
// ".pdf".
std::optional<QString> choose_pdf_file(QWidget* parent);

class PdfFile {
 public:
  explicit PdfFile(QString path);
  ~PdfFile();
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  // A printer that writes a PDF document into the scratch file; null when
  // the scratch file cannot be made (reason() says why).
  std::unique_ptr<QPrinter> printer();

  // Checks that the scratch holds a whole document on the disk and puts it
  // in the named file's place.  False, with reason() set, when it cannot.
  bool place();

  const QString& path() const { return path_; }
  const QString& reason() const { return reason_; }

 private:
  bool fail(const QString& reason);
  bool fail(const files::WriteOutcome& outcome);
  bool whole_document_written();

  QString path_;
  std::unique_ptr<files::ScratchFile> scratch_;
  QString reason_;
};

}  // namespace tolv::front
