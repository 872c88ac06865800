// The "&Printer" menu of the windows that print a picture (the plot window
// and the point editor): one checkable item per installed printer, then
// "Print".  The check mark shows the printer in use; a printer picked here
// or in any other printer menu of the program moves it (the program-wide
// printer choice).
#pragma once

#include <functional>
#include <vector>

#include <QString>

class QAction;
class QImage;
class QMenu;
class QObject;
class QWidget;

namespace tolv::front {

class PrinterMenu {
 public:
  // Adds to MENU the printer items and, after a separator, "Print", which
  // runs PRINT.  Without printers (PRINTERS_PRESENT false) the menu is
  // disabled and holds only "Print".  The item named DEFAULT_NAME is checked,
  // else the first.  The menu follows the program-wide choice while OWNER
  // lives.  Returns "Print".
  QAction* build(QMenu* menu, bool printers_present, const QString& default_name, QObject* owner,
                 std::function<void()> print);

  // Moves the check mark to item INDEX (1-based) and makes it the printer in use.
  void check(int index);
  int current() const { return current_; }
  const std::vector<QAction*>& items() const { return items_; }

  // Prints PICTURE on the printer in use, fitted to the page; says so when
  // there is none or it cannot print.
  void print(const QImage& picture, QWidget* parent) const;

 private:
  std::vector<QAction*> items_;
  int current_ = 0;
};

}  // namespace tolv::front
