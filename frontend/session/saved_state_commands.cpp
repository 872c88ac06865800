/*
 * Connects menu actions to the command functions that serve them, all sharing one CommandContext,
 * then hands that context to the deviations switch. Call it once per context: a second call would
 * make each command run twice per click.
 */
#include "session/saved_state_commands.h"

#include <QAction>

#include "session/comments_dialog.h"
#include "session/deviations_switch.h"
#include "session/fit_file_writer.h"
#include "session/new_output_file.h"
#include "session/output_file_viewer.h"
#include "session/result_dump.h"
#include "session/parameter_sets_dialog.h"
#include "common/menu_items.h"
#include "common/command_context.h"

namespace tolv::front {

void connect_saved_state_commands(CommandContext& c) {
  MenuItems& menus = c.menus;
  auto on = [&c](QAction* action, void (*command)(CommandContext&)) {
    // The lambda keeps a reference to the context, so c must outlive these connections; with the
    // menus as receiver, they end when the menus are destroyed.
    QObject::connect(action, &QAction::triggered, &c.menus, [&c, command] { command(c); });
  };
  // The fit-file command's key writer is left to its default.
  on(menus.SaveCurrentState, [](CommandContext& context) { SaveCurrentState_Click(context); });
  on(menus.SavePar, SavePar_Click);
  on(menus.RestPar, RestPar_Click);
  on(menus.Model1, Model1_Click);
  on(menus.SaveDev, SaveDev_Click);
  on(menus.SeeOutFile, SeeOutFile_Click);
  on(menus.AddComments, AddComments_Click);
  on(menus.NewOutfileName, NewOutfileName_Click);
  follow_the_analysis_for_deviations(c);
}

}  // namespace tolv::front
