/*
 * Each call asks the replacement source if one is set and Qt otherwise; the result is not kept
 * here, so a new source takes effect at the next call.
 */
#include "printers.h"

#include <QPrinterInfo>

namespace tolv::desktop {

namespace {

std::function<PrinterSet()>& source() {
  static std::function<PrinterSet()> s;
  return s;
}

}  // namespace

PrinterSet installed_printers() {
  if (source()) return source()();
  return PrinterSet{QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

void set_printer_source(std::function<PrinterSet()> s) { source() = std::move(s); }

}  // namespace tolv::desktop
