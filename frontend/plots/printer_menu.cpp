/*
 * Fills a printer menu and keeps its check mark in step with the program-wide choice. A click on
 * an item does not set the mark itself: it reports the item's number to printer_chosen, and the
 * callback registered in build() leads back to check(). Printing then uses the item last checked.
 */
#include "plots/printer_menu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "common/printer_choice.h"
#include "dialogs.h"
#include "plots/plot_view_commands.h"
#include "printers.h"

namespace tolv::front {

QAction* PrinterMenu::build(QMenu* menu, bool printers_present, const QString& default_name,
                            QObject* owner, std::function<void()> print) {
  if (!printers_present) menu->menuAction()->setEnabled(false);
  const desktop::PrinterSet printers = printers_present ? desktop::installed_printers() : desktop::PrinterSet{};
  for (const QString& name : printers.names) {
    QAction* item = menu->addAction(name);
    item->setCheckable(true);
    // Counted before the item is stored, so the first printer gets 1.
    const int index = static_cast<int>(items_.size()) + 1;
    QObject::connect(item, &QAction::triggered, owner, [index] { printer_chosen(index); });
    items_.push_back(item);
  }
  menu->addSeparator();
  QAction* print_item = menu->addAction(QStringLiteral("Print"));
  QObject::connect(print_item, &QAction::triggered, owner, std::move(print));
  check(printer_in_use(printers, default_name));
  // A printer chosen in another printer menu moves this menu's check mark.
  on_printer_chosen(owner, [this](int index) { check(index); });
  return print_item;
}

// An INDEX of 0 clears every mark, and print() then reports that there is no printer.
void PrinterMenu::check(int index) {
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->setChecked(static_cast<int>(i) + 1 == index);
  current_ = index;
}

void PrinterMenu::print(const QImage& picture, QWidget* parent) const {
  if (current_ < 1 || current_ > static_cast<int>(items_.size())) {
    desktop::exclamation(QStringLiteral("There Is No Printer To Print On!"), QStringLiteral("Print Error"), parent);
    return;
  }
  // The item's text serves as the printer's name, so it must stay unaltered.
  print_picture_on(items_[static_cast<std::size_t>(current_ - 1)]->text(), picture, parent);
}

}  // namespace tolv::front
