#include "common/pdf_file.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include "common/data_store.h"
#include "common/protected_files.h"
#include "dialogs.h"
#include "regular_file.h"

namespace tolv::front {

namespace {

const QString kPrintError = QStringLiteral("Print Error");

QString cannot_open_text(const QString& path) {
  return QStringLiteral("CANNOT Print To ") + path +
         QStringLiteral("\n\rThe file cannot be opened for writing.  Please Use Another Name.");
}

// Why PATH may not be printed to, or nothing.  An existing name is opened
// for appending without blocking, which neither changes the file nor waits
// for a FIFO's reader.  (The save dialog has refused folders, devices and
// FIFOs by name already.)
QString refusal_of(const QString& path) {
  if (!QFileInfo::exists(path)) return {};
  files::OpenStatus status;
  std::FILE* file = files::fopen_for_writing(QFile::encodeName(path).constData(), "ab", status);
  if (!file) return cannot_open_text(path);
  std::fclose(file);
  return {};
}

// The head and the last bytes of the file NAME.
bool read_ends(const std::string& name, char* head, std::size_t head_size, char* tail, std::size_t tail_size) {
  std::ifstream in(name, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (!in || size < static_cast<std::streamoff>(tail_size)) return false;
  in.seekg(0);
  in.read(head, static_cast<std::streamsize>(head_size));
  in.seekg(size - static_cast<std::streamoff>(tail_size));
  in.read(tail, static_cast<std::streamsize>(tail_size));
  return static_cast<bool>(in);
}

}  // namespace

std::optional<QString> choose_pdf_file(QWidget* parent) {
  desktop::FileDialogRequest request;
  request.kind = desktop::FileDialogRequest::Save;
  request.title = QStringLiteral("Print to PDF File");
  request.filter = QStringLiteral("PDF File | *.pdf");
  request.confirm_overwrite = true;
  request.default_suffix = QStringLiteral("pdf");
  const ProtectedRefusal refusal{kPrintError, QStringLiteral("Please Use Another Name.")};
  for (;;) {
    std::optional<QString> chosen = choose_file_to_write(request, the_store(), refusal, parent);
    if (!chosen) return std::nullopt;
    const QString refused = refusal_of(*chosen);
    if (refused.isEmpty()) return chosen;
    desktop::exclamation(refused, kPrintError, parent);
  }
}

PdfFile::PdfFile(QString path) : path_(std::move(path)) {}

// A scratch file not put in place is removed with it.
PdfFile::~PdfFile() = default;

std::unique_ptr<QPrinter> PdfFile::printer() {
  // Beside the target, so that putting it in place is a rename on one disk.
  const std::string target = QFile::encodeName(path_).toStdString();
  scratch_ = std::make_unique<files::ScratchFile>(target);
  if (!scratch_->created()) {
    fail(scratch_->creation());
    return nullptr;
  }
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QFile::decodeName(QByteArray::fromStdString(scratch_->name())));
  printer->setDocName(QFileInfo(QFile::decodeName(QByteArray::fromStdString(scratch_->target()))).fileName());
  return printer;
}

bool PdfFile::fail(const QString& reason) {
  reason_ = reason;
  return false;
}

// The user is told what the system said, as it said it.
bool PdfFile::fail(const files::WriteOutcome& outcome) {
  return fail(outcome.error != 0 ? QString::fromLocal8Bit(std::strerror(outcome.error))
                                 : QString::fromStdString(outcome.reason));
}

// Qt's PDF output does not report a failed write: a document cut short by a
// full disk lacks its end of file mark, which a whole one always has last.
bool PdfFile::whole_document_written() {
  constexpr std::size_t kTail = 32;
  char head[5];
  char tail[kTail];
  if (!read_ends(scratch_->name(), head, sizeof head, tail, sizeof tail) ||
      std::memcmp(head, "%PDF-", sizeof head) != 0 || !QByteArray(tail, sizeof tail).contains("%%EOF"))
    return fail(QStringLiteral("The document could not be written whole; the disk may be full."));
  return true;
}

bool PdfFile::place() {
  if (!scratch_ || !scratch_->created()) return false;
  if (!whole_document_written()) return false;
  if (const files::WriteOutcome placed = scratch_->put_in_place(); !placed.written()) return fail(placed);
  return true;
}

}  // namespace tolv::front
