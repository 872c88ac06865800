// The printer items of one printer menu (the fit log's, the plot window's,
// the point editor's): one checkable item per installed printer in the
// system's order, with the printer in use checked.  Picking an item is the
// program-wide choice (printer_choice.h), so the check mark moves in every
// printer menu that is loaded.
#pragma once

#include <vector>

#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QObject;

namespace tolv::front {

class PrinterItems {
 public:
  // Adds an item per printer of NAMES to MENU and checks the one whose
  // trimmed name is DEFAULT_NAME trimmed, else the first.  The items follow
  // the program-wide choice for as long as OWNER lives.
  void build(QMenu* menu, QObject* owner, const QStringList& names, const QString& default_name);

  // Moves the check mark to printer INDEX (1-based); 0 checks none.
  void check(int index);
  int current() const { return current_; }
  // The device name of the printer in use; empty when there is none.
  QString current_name() const;
  const std::vector<QAction*>& items() const { return items_; }

 private:
  std::vector<QAction*> items_;
  int current_ = 0;
};

}  // namespace tolv::front
