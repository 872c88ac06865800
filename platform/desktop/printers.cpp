/*
 * Answers which printers can be chosen, asking a replaceable source on each call and falling back
 * to Qt's list plus one PDF entry.
 */
#include "printers.h"

#include <QPrinterInfo>

namespace tolv::desktop {

namespace {

// Built on first use, so a source set during another file's static initialization is not lost.
std::function<PrinterSet()>& source() {
  static std::function<PrinterSet()> s;
  return s;
}

PrinterSet system_printers() {
  return PrinterSet{QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

}  // namespace

QString pdf_printer_name() { return QStringLiteral("Print to PDF File"); }

bool is_pdf_printer(const QString& device_name) { return device_name == pdf_printer_name(); }

PrinterSet with_pdf_printer(PrinterSet system) {
  system.names << pdf_printer_name();
  return system;
}

PrinterSet installed_printers() {
  if (source()) return source()();
  return with_pdf_printer(system_printers());
}

void set_printer_source(std::function<PrinterSet()> s) { source() = std::move(s); }

}  // namespace tolv::desktop
