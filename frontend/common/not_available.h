// The notice for a command whose work comes with a later version of the
// program: its menu item or button is there, enabled by its usual rule, and
// says so plainly instead of doing nothing.
#pragma once

#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace tolv::front {

// Shows "\"<caption>\" is not available in this version of the program." with
// the caption's accelerator marks removed ("&&" stays as one "&").
void show_not_available(const QString& caption, QWidget* parent);

// ACTION shows the notice with its own caption when chosen.
void mark_not_available(QAction* action, QWidget* parent);
// Every item of MENU, those added later included, shows the notice with its
// own caption when chosen.
void mark_items_not_available(QMenu* menu, QWidget* parent);

}  // namespace tolv::front
