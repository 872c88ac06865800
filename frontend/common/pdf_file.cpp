#include "common/pdf_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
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

QString errno_text(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString not_a_file_text(const QString& path) {
  return QStringLiteral("CANNOT Print To ") + path +
         QStringLiteral("\n\rIt is a folder, a device or a pipe, not a file.  Please Use Another Name.");
}

QString cannot_open_text(const QString& path) {
  return QStringLiteral("CANNOT Print To ") + path +
         QStringLiteral("\n\rThe file cannot be opened for writing.  Please Use Another Name.");
}

// Why PATH may not be printed to, or nothing.  An existing name is opened
// for appending without blocking, which neither changes the file nor waits
// for a FIFO's reader, and its type is read on the open file.
QString refusal_of(const QString& path) {
  if (!QFileInfo::exists(path)) return {};
  files::OpenStatus status;
  std::FILE* file = files::fopen_for_writing(QFile::encodeName(path).constData(), "ab", status);
  if (!file) return status == files::OpenStatus::NotRegular ? not_a_file_text(path) : cannot_open_text(path);
  const bool regular = files::identity_of(file).regular;
  std::fclose(file);
  return regular ? QString() : not_a_file_text(path);
}

// The file a name leads to: a link is followed, so the link stays and its
// target gets the document.
QString target_of(const QString& path) {
  const QFileInfo info(path);
  if (!info.isSymLink()) return info.absoluteFilePath();
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// The permissions the document gets: those of the file it replaces, or
// those of a new file.
mode_t placed_mode(const QString& target) {
  struct stat info {};
  if (::stat(QFile::encodeName(target).constData(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool read_at(int fd, char* buffer, std::size_t size, off_t offset) {
  return ::pread(fd, buffer, size, offset) == static_cast<ssize_t>(size);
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

PdfFile::PdfFile(QString path) : path_(std::move(path)), target_(target_of(path_)) {}

PdfFile::~PdfFile() {
  if (scratch_fd_ < 0) return;
  ::close(scratch_fd_);
  if (!placed_) files::remove_written_file(scratch_name_.constData(), scratch_id_);
}

std::unique_ptr<QPrinter> PdfFile::printer() {
  // Beside the target, so that putting it in place is a rename on one disk.
  scratch_name_ = QFile::encodeName(QFileInfo(target_).absoluteDir().filePath(
      QStringLiteral(".tolvane-print-XXXXXX.pdf")));
  scratch_fd_ = ::mkostemps(scratch_name_.data(), 4, O_CLOEXEC);
  if (scratch_fd_ < 0) {
    fail(errno_text(errno));
    return nullptr;
  }
  scratch_id_ = files::identity_of(scratch_fd_);
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QFile::decodeName(scratch_name_));
  printer->setDocName(QFileInfo(target_).fileName());
  return printer;
}

bool PdfFile::fail(const QString& reason) {
  reason_ = reason;
  return false;
}

// Qt's PDF output does not report a failed write: a document cut short by a
// full disk lacks its end of file mark, which a whole one always has last.
bool PdfFile::whole_document_on_disk() {
  if (::fsync(scratch_fd_) != 0) return fail(errno_text(errno));
  struct stat info {};
  if (::fstat(scratch_fd_, &info) != 0) return fail(errno_text(errno));
  const QString cut_short = QStringLiteral("The document could not be written whole; the disk may be full.");
  constexpr std::size_t kTail = 32;
  if (info.st_size < static_cast<off_t>(kTail)) return fail(cut_short);
  char head[5];
  char tail[kTail];
  if (!read_at(scratch_fd_, head, sizeof head, 0) ||
      !read_at(scratch_fd_, tail, sizeof tail, info.st_size - static_cast<off_t>(kTail)))
    return fail(errno_text(errno));
  if (std::memcmp(head, "%PDF-", sizeof head) != 0 ||
      !QByteArray(tail, sizeof tail).contains("%%EOF"))
    return fail(cut_short);
  return true;
}

bool PdfFile::place() {
  if (scratch_fd_ < 0) return false;
  if (!whole_document_on_disk()) return false;
  if (::fchmod(scratch_fd_, placed_mode(target_)) != 0) return fail(errno_text(errno));
  if (::rename(scratch_name_.constData(), QFile::encodeName(target_).constData()) != 0)
    return fail(errno_text(errno));
  placed_ = true;
  return true;
}

}  // namespace tolv::front
