// One document printed on the printer in use, by the fit log, the plot
// window or the point editor.  A system printer prints straight away; the
// PDF printer first asks for the file to write and puts the document there
// only once it is whole (common/pdf_file.h).  Every failure is reported by
// the window that prints.
#pragma once

#include <functional>
#include <memory>

#include <QString>

class QPrinter;
class QWidget;

namespace tolv::front {

class PdfFile;

class PrintJob {
 public:
  // The job on the printer PRINTER_NAME; null when the user cancels the PDF
  // printer's file dialog, which ends the command silently.  The working
  // folder is current again after that dialog.
  static std::unique_ptr<PrintJob> start(const QString& printer_name, QWidget* parent);
  ~PrintJob();

  // Where to paint the document; null when no printer could be made.
  QPrinter* printer() const { return printer_.get(); }

  // Ends the job once painting is over, PAINTED telling whether the painter
  // began and ended; the PDF printer's file is put in place.  Returns
  // whether the document was printed whole.
  bool finish(bool painted);

  // The message of a failed job: "DOCUMENT Could Not Be Printed On NAME",
  // and for the PDF printer the file and the reason.
  void report_failure(const QString& document, QWidget* parent) const;

 private:
  PrintJob(QString printer_name, std::unique_ptr<PdfFile> pdf);

  QString printer_name_;
  std::unique_ptr<PdfFile> pdf_;
  // After pdf_, so it goes first: the PDF file then removes a scratch that
  // no printer holds.
  std::unique_ptr<QPrinter> printer_;
};

// Where the system printers of PrintJob come from; tests print to a PDF
// file of their own.  Empty: the installed printer of that name.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>(const QString& device_name)>;
void set_system_printer_factory(PrinterFactory factory);

}  // namespace tolv::front
