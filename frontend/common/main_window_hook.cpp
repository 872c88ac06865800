/*
 * Keeps one builder and one pointer to the current context; loading builds through the first and
 * fills the second, and forgetting the window empties it again.
 */
#include "common/main_window_hook.h"

#include <QWidget>

#include "common/command_context.h"
#include "common/param_table.h"

namespace tolv::front {

namespace {

MainWindowBuilder& builder() {
  static MainWindowBuilder b;
  return b;
}

CommandContext*& current() {
  static CommandContext* context = nullptr;
  return context;
}

}  // namespace

void set_main_window_builder(MainWindowBuilder b) { builder() = std::move(b); }

CommandContext& load_main_window() {
  // The pointer is set only after the builder returns, so main_window() still gives nullptr while
  // the window is being built.
  if (!current()) current() = &builder()();
  return *current();
}

void open_main_window(bool reapply_settings) {
  CommandContext& c = load_main_window();
  c.window.show();
  if (reapply_settings) c.table.apply_settings_font();
}

QWidget* main_window() { return current() ? &current()->window : nullptr; }

CommandContext* main_window_context() { return current(); }

void forget_main_window(const QWidget* window) {
  // A notice from a window that is no longer the current one changes nothing.
  if (current() && &current()->window == window) current() = nullptr;
}

}  // namespace tolv::front
