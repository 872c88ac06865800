// The program-wide choice of printer.  Every printer menu (the fit log's, the
// plot window's, the point editor's) registers here; a printer picked in any
// one of them moves the check mark in all of them, and the choice becomes
// the store's DefaultPrinterName, which a printer menu loaded later checks.
// The choice lasts for the run: each start takes the system's default
// printer again, and a name that no printer has checks the first.
#pragma once

#include <functional>

class QObject;

namespace tolv::front {

// Moves one menu's check mark to printer INDEX (1-based).
using PrinterCheck = std::function<void(int index)>;

// Registers a printer menu that lives as long as OWNER: it is dropped when
// OWNER is destroyed.
void on_printer_chosen(QObject* owner, PrinterCheck check);
// Registers a printer menu that lives until forget_printer_menus.
void on_printer_chosen(PrinterCheck check);
// Drops every registered menu (a fresh program in tests).
void forget_printer_menus();

// Called by a printer menu when the user picks printer INDEX: every menu
// moves its mark and DefaultPrinterName follows.
void printer_chosen(int index);

}  // namespace tolv::front
