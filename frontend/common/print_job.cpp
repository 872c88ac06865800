/*
 * Runs one print job, either on a system printer or into a PDF file. Starting picks the target and
 * makes the printer, the caller paints, and finishing puts a PDF in place. A failure at any of
 * these steps can then be shown with report_failure().
 */
#include "common/print_job.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "common/data_store.h"
#include "common/pdf_file.h"
#include "common/working_folder.h"
#include "dialogs.h"
#include "printers.h"

namespace tolv::front {

namespace {

PrinterFactory& system_printer_factory() {
  static PrinterFactory factory;
  return factory;
}

std::unique_ptr<QPrinter> system_printer(const QString& name) {
  // A registered factory takes precedence; without one, the printer is looked up by name.
  if (system_printer_factory()) return system_printer_factory()(name);
  return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name));
}

}  // namespace

std::unique_ptr<PrintJob> PrintJob::start(const QString& printer_name, QWidget* parent) {
  if (!desktop::is_pdf_printer(printer_name))
    return std::unique_ptr<PrintJob>(new PrintJob(printer_name, nullptr));
  const std::optional<QString> path = choose_pdf_file(parent);
  // Done before the test for a cancel, so that both ways out of the dialog pass through it.
  return_to_working_folder(the_store());
  // Null means only that the user cancelled. A printer that could not be made still gives a job,
  // whose finish() returns false.
  if (!path) return nullptr;
  return std::unique_ptr<PrintJob>(new PrintJob(printer_name, std::make_unique<PdfFile>(*path)));
}

PrintJob::PrintJob(QString printer_name, std::unique_ptr<PdfFile> pdf)
    : printer_name_(std::move(printer_name)), pdf_(std::move(pdf)) {
  // Reads the members, since both parameters have been moved from by now.
  printer_ = pdf_ ? pdf_->printer() : system_printer(printer_name_);
}

PrintJob::~PrintJob() = default;

bool PrintJob::finish(bool painted) {
  if (!painted || !printer_) return false;
  // Painting must have ended before this, because place() checks the end of the written document.
  return !pdf_ || pdf_->place();
}

void PrintJob::report_failure(const QString& document, QWidget* parent) const {
  QString text;
  if (!pdf_) {
    text = document + QStringLiteral(" Could Not Be Printed On ") + printer_name_;
  } else {
    text = document + QStringLiteral(" Could Not Be Printed To\n\r") + pdf_->path();
    if (!pdf_->reason().isEmpty()) text += QStringLiteral("\n\r") + pdf_->reason();
  }
  desktop::exclamation(text, QStringLiteral("Print Error"), parent);
}

void set_system_printer_factory(PrinterFactory factory) { system_printer_factory() = std::move(factory); }

}  // namespace tolv::front
