// What a menu command reads and changes: the store, the parameter table, the
// menu items it switches and the main window as the parent of its dialogs.
// The engine is reached through common/engine_library.h; changes of the
// analysis are told through common/analysis_events.h.
#pragma once

class QWidget;

namespace tolv::front {

struct Module1;
class MenuItems;
class ParamTable;

struct CommandContext {
  Module1& store;
  ParamTable& table;
  MenuItems& menus;
  QWidget& window;
};

}  // namespace tolv::front
