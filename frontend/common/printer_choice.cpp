/*
 * Keeps a process-wide list of menu callbacks and runs them when a printer is picked. Entries
 * whose owner has been destroyed are dropped at the next choice. The callbacks run before the
 * store's printer name is updated, so they still see the previous name there.
 */
#include "common/printer_choice.h"

#include <vector>

#include <QObject>
#include <QPointer>

#include "common/data_store.h"
#include "printers.h"

namespace tolv::front {

namespace {

struct PrinterMenu {
  bool owned = false;
  QPointer<QObject> owner;
  PrinterCheck check;

  // The flag tells a destroyed owner from an entry registered without one; both have a null
  // pointer.
  bool gone() const { return owned && owner.isNull(); }
};

std::vector<PrinterMenu>& printer_menus() {
  static std::vector<PrinterMenu> menus;
  return menus;
}

}  // namespace

void on_printer_chosen(QObject* owner, PrinterCheck check) {
  printer_menus().push_back(PrinterMenu{true, owner, std::move(check)});
}

void on_printer_chosen(PrinterCheck check) {
  printer_menus().push_back(PrinterMenu{false, nullptr, std::move(check)});
}

void forget_printer_menus() { printer_menus().clear(); }

void printer_chosen(int index) {
  std::vector<PrinterMenu>& menus = printer_menus();
  std::erase_if(menus, [](const PrinterMenu& menu) { return menu.gone(); });
  // A copy: a menu may register another while it follows the choice.
  const std::vector<PrinterMenu> now = menus;
  // Checked again because an earlier callback may have destroyed this menu's owner.
  for (const PrinterMenu& menu : now)
    if (!menu.gone()) menu.check(index);
  const desktop::PrinterSet printers = desktop::installed_printers();
  if (index >= 1 && index <= printers.names.size())
    the_store().DefaultPrinterName = printers.names[index - 1];
}

}  // namespace tolv::front
