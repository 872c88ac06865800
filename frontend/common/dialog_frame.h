// How the main window's commands open their modal dialogs.
//
// A minimised fit-log or plot window would otherwise sit on the task bar
// while a modal dialog blocks it; the frame hides such a window while the
// dialog is up and shows it again (still minimised) afterwards.  Windows in
// their normal or maximised state are left alone, and a plot window that was
// never opened is neither touched nor created.
//
// Dialogs are placed by one of two rules: centred over the main window just
// below its top edge, or at a quarter of the free screen.
#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace tolv::front {

// Left = main Left + (main Width - own Width) / 2, Top = main Top + 120 twips.
void place_over_main_window(QWidget& dialog, const QWidget& main_window);
// Left = (screen width - own Width) / 4, Top = (screen height - own Height) / 4.
void place_by_screen(QWidget& dialog);

// Hides the minimised companion windows for its lifetime.  Either pointer
// may be null (no such window, or a plot window never opened).
class DialogFrame {
 public:
  // Around the fit-log window and the plot window as they are loaded now.
  DialogFrame();
  DialogFrame(QWidget* fit_log, QWidget* plot_window);
  ~DialogFrame();
  DialogFrame(const DialogFrame&) = delete;
  DialogFrame& operator=(const DialogFrame&) = delete;

  // Shows the companions again before the frame ends (a command that lets
  // messages run between the dialog and the end of its frame).
  void restore();

 private:
  QWidget* fit_log_;
  QWidget* plot_;
  bool restored_ = false;
};

// The plot window belongs to the plots; they tell the frame how to find it
// (nullptr while it was never opened).
void set_plot_window_lookup(std::function<QWidget*()> lookup);
QWidget* loaded_plot_window();

// Hides WINDOW when it is minimised (the frame's first steps).
void hide_if_minimised(QWidget* window);
// Shows WINDOW again, still minimised, when it is minimised.
void show_if_minimised(QWidget* window);

// Shows DIALOG modally and returns its result (QDialog::Accepted or
// Rejected).  Tests install a hook that is handed the shown dialog and acts
// on it as a user would; a dialog the hook leaves open counts as closed by
// its window's close button.
int run_modal(QDialog& dialog);
using ModalHook = std::function<void(QDialog&)>;
void set_modal_hook(ModalHook hook);

}  // namespace tolv::front
