/*
 * Hands eight main-menu actions to mark_not_available, each with the parameter window as its
 * second argument, and connects none of them to a command.
 */
#include "datasets/saved_state_commands.h"

#include <QAction>

#include "common/not_available.h"
#include "main_menus.h"
#include "param_window.h"

namespace tolv::front {

void connect_saved_state_commands(MainMenus& menus, Param1& window) {
  for (QAction* a : {menus.SaveCurrentState, menus.SavePar, menus.RestPar, menus.Model1,
                     menus.SaveDev, menus.SeeOutFile, menus.AddComments, menus.NewOutfileName})
    mark_not_available(a, &window);
}

}  // namespace tolv::front
