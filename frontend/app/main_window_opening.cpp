// Loading hands over to the main window here: the window is created and
// loaded once, then shown.
#include "common/main_window_hook.h"

#include "common/data_store.h"
#include "main/param_window.h"

namespace tolv::front {

void open_main_window(bool reapply_settings) {
  Param1* w = param_window();
  if (!w) {
    w = new Param1(the_store());
    w->load();
  }
  w->show();
  if (reapply_settings) w->SetIniFormFont();
}

QWidget* main_window() { return param_window(); }

}  // namespace tolv::front
