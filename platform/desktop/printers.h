// The installed printers and the default printer, from Qt's print support,
// and beside them on every machine a printer that writes a PDF file: a
// desktop without a configured printer can still print.  Tests replace the
// source with a fixed list.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace tolv::desktop {

struct PrinterSet {
  QStringList names;       // device names in the system's order
  QString default_name;    // empty when there is no default
};

// The device name of the printer that writes a PDF file, as the printer
// menus show it.  It holds blanks, which no print queue's name does, so it
// names no system printer.
QString pdf_printer_name();
bool is_pdf_printer(const QString& device_name);

// SYSTEM's printers followed by the PDF printer; the default stays the
// system's.
PrinterSet with_pdf_printer(PrinterSet system);

// The system's printers with the PDF printer after them, or the test's list.
PrinterSet installed_printers();

// Replaces the source of installed_printers() whole; an empty function
// restores Qt's print support and the PDF printer.
void set_printer_source(std::function<PrinterSet()> source);

}  // namespace tolv::desktop
