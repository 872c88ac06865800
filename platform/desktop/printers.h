// The installed printers and the default printer, from Qt's print support.
// Tests replace the source with a fixed list.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace tolv::desktop {

struct PrinterSet {
  QStringList names;       // device names in the system's order
  QString default_name;    // empty when there is no default
};

PrinterSet installed_printers();

// Replaces the source of installed_printers(); an empty function restores
// Qt's print support.
void set_printer_source(std::function<PrinterSet()> source);

}  // namespace tolv::desktop
