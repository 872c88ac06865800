/*
 * Places the modal dialogs, runs them, and keeps minimised companion windows hidden meanwhile. A
 * DialogFrame hides them when it is built and shows them on restore() or on destruction, whichever
 * comes first. Which windows come back is read from their own state, not from a record of what was
 * hidden. run_modal works without a frame and goes through the hook when one is set.
 */
#include "common/dialog_frame.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "common/fit_log_window.h"
#include "twips.h"

namespace tolv::front {

namespace {

ModalHook& modal_hook() {
  static ModalHook hook;
  return hook;
}

QSize outer_size(const QWidget& w) {
  // Before a window is first shown its frame is unknown; its own size is the
  // best measure then.
  const QRect frame = w.frameGeometry();
  return frame.isValid() && w.isVisible() ? frame.size() : w.size();
}

}  // namespace

void place_over_main_window(QWidget& dialog, const QWidget& main_window) {
  dialog.adjustSize();
  const QRect main = main_window.frameGeometry();
  const QSize own = outer_size(dialog);
  dialog.move(main.x() + (main.width() - own.width()) / 2,
              main.y() + desktop::twips_to_pixels_y(120));
}

void place_by_screen(QWidget& dialog) {
  // A window given its size (the output-file viewer's remembered one) keeps it.
  if (!dialog.testAttribute(Qt::WA_Resized)) dialog.adjustSize();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  const QSize own = outer_size(dialog);
  // Only a quarter of the free space goes to the left: on a screen 1024 wide a dialog 424 wide
  // starts at 150, not at the centred 300.
  dialog.move(area.x() + (area.width() - own.width()) / 4,
              area.y() + (area.height() - own.height()) / 4);
}

void hide_if_minimised(QWidget* window) {
  if (window && window->isVisible() && window->isMinimized()) window->hide();
}

void show_if_minimised(QWidget* window) {
  // Hiding leaves the minimised state set, so hidden and minimised together pick out the windows
  // to bring back.
  if (window && !window->isVisible() && window->isMinimized()) window->showMinimized();
}

namespace {

std::function<QWidget*()>& plot_window_lookup() {
  static std::function<QWidget*()> lookup;
  return lookup;
}

}  // namespace

void set_plot_window_lookup(std::function<QWidget*()> lookup) { plot_window_lookup() = std::move(lookup); }

QWidget* loaded_plot_window() { return plot_window_lookup() ? plot_window_lookup()() : nullptr; }

DialogFrame::DialogFrame() : DialogFrame(fit_log(), loaded_plot_window()) {}

DialogFrame::DialogFrame(QWidget* fit_log, QWidget* plot_window)
    : fit_log_(fit_log), plot_(plot_window) {
  hide_if_minimised(fit_log_);
  hide_if_minimised(plot_);
}

DialogFrame::~DialogFrame() { restore(); }

void DialogFrame::restore() {
  if (restored_) return;
  restored_ = true;
  show_if_minimised(fit_log_);
  show_if_minimised(plot_);
}

int run_modal(QDialog& dialog) {
  if (!modal_hook()) return dialog.exec();
  dialog.setModal(true);
  // show() does not wait as exec() does, so the hook runs at once on the visible dialog. Closing a
  // dialog the hook left open rejects it, which result() then reports.
  dialog.show();
  modal_hook()(dialog);
  if (dialog.isVisible()) dialog.close();  // the window's close button
  return dialog.result();
}

void set_modal_hook(ModalHook hook) { modal_hook() = std::move(hook); }

}  // namespace tolv::front
