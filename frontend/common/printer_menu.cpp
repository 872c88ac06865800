/*
 * Fills a menu with checkable printer items and ties them to the shared choice. A pick goes out
 * through printer_chosen and comes back to check() through the registered callback, which moves
 * the mark.
 */
#include "common/printer_menu.h"

#include <QAction>
#include <QMenu>

#include "common/printer_choice.h"

namespace tolv::front {

void PrinterItems::build(QMenu* menu, QObject* owner, const QStringList& names, const QString& default_name) {
  for (const QString& name : names) {
    QAction* item = menu->addAction(name);
    item->setCheckable(true);
    const int index = static_cast<int>(items_.size()) + 1;
    QObject::connect(item, &QAction::triggered, owner, [index] { printer_chosen(index); });
    items_.push_back(item);
  }
  int chosen = 0;
  // The first match wins when names repeat.
  for (qsizetype i = 0; i < names.size() && chosen == 0; ++i)
    if (names[i].trimmed() == default_name.trimmed()) chosen = static_cast<int>(i) + 1;
  if (chosen == 0 && !items_.empty()) chosen = 1;
  check(chosen);
  // The callback holds this object's address, so the object must stay in place and live as long as
  // the owner.
  on_printer_chosen(owner, [this](int index) { check(index); });
}

void PrinterItems::check(int index) {
  // setChecked does not emit triggered, so moving the mark starts no new choice.
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->setChecked(static_cast<int>(i) + 1 == index);
  current_ = index;
}

QString PrinterItems::current_name() const {
  if (current_ < 1 || current_ > static_cast<int>(items_.size())) return {};
  return items_[static_cast<std::size_t>(current_ - 1)]->text();
}

}  // namespace tolv::front
