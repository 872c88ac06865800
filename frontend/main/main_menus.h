// The menus of the main window: every caption, shortcut and the order of the
// items.  The items and their switching rules are the commands' side
// (common/menu_items.h); the program's start wires them to their commands.
#pragma once

#include <QString>

#include "common/menu_items.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tolv::front {

class MainMenus : public MenuItems {
  Q_OBJECT
 public:
  explicit MainMenus(QWidget* window);

  void build(QMenuBar* bar);

 private:
  QAction* item(QMenu* menu, const char* name, const QString& caption);
  QMenu* submenu(QMenu* menu, const char* name, const QString& caption);
};

}  // namespace tolv::front
