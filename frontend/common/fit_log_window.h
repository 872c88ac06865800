// The fit-log window "Tolvane :: Fitting": the running log of the analysis.
//
// Its list is handed to the engine through the message layer: the window
// registers a procedure that takes the engine's list messages (add a line,
// count, top line, repaint), and hands the handle and the number of lines
// the engine may take as visible to init_lbhandle at load and at every
// resize.  The user can select lines, print all or the selected ones (on
// the PDF printer into a file), learn of a print that failed, and choose
// the printer, but cannot close the window.
#pragma once

#include <cstdint>
#include <vector>

#include <QMainWindow>

#include "common/printer_menu.h"

class QAction;
class QListWidget;
class QMenu;

namespace tolv::front {

struct Module1;

class Fitting : public QMainWindow {
  Q_OBJECT
 public:
  // Builds the window from the store's FitWindow place and printers and hands
  // its list to the engine (the window's load).
  explicit Fitting(Module1& m);
  ~Fitting() override;

  QListWidget* list() const { return list_; }
  uint32_t list_handle() const { return hwnd_; }

  // The visible line count last handed to the engine.
  int32_t engine_lines() const { return lines_; }
  // The top line the engine last asked for (-1: none yet).
  int last_engine_top_index() const { return last_top_index_; }

  // One line added at the end, as the program's own writers add them.
  void add_line(const QString& text);
  void clear();
  // Moves the list's top line N lines down, so the newest lines come into view.
  void scroll_down(int n);
  // The printer menu's entries (one per installed printer) and the current one.
  const std::vector<QAction*>& printer_items() const { return printers_.items(); }
  int current_printer() const { return printers_.current(); }
  QAction* print_all_action() const { return print_all_; }
  QAction* print_selected_action() const { return print_selected_; }
  QAction* select_printer_action() const;

  // The printer menu's choice of printer INDEX (1-based); every printer menu
  // of the program follows (common/printer_choice.h).
  void choose_printer(int index);
  // Moves only this menu's check mark.
  void check_printer(int index);

  // The lines printed by the print commands (all, or the selected ones).
  QStringList lines(bool selected_only) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  static intptr_t window_proc(void* context, uint32_t message, uintptr_t wparam, intptr_t lparam);
  intptr_t handle_message(uint32_t message, uintptr_t wparam, intptr_t lparam);
  void layout_list();
  int32_t visible_lines(int reduction) const;
  void hand_list_to_engine(int reduction);
  void build_printer_menu();
  void print(bool selected_only);

  Module1& m_;
  QListWidget* list_ = nullptr;
  QMenu* printer_menu_ = nullptr;
  QAction* print_all_ = nullptr;
  QAction* print_selected_ = nullptr;
  PrinterItems printers_;
  uint32_t hwnd_ = 0;
  int32_t lines_ = 0;
  int horizontal_extent_ = 0;
  int last_top_index_ = -1;
  QSize item_size_;
  bool loaded_ = false;
  bool resizing_ = false;
};

// The program's one fit-log window: nullptr until data are first loaded.
Fitting* fit_log();
// Loads and shows the window when it is not there yet.
Fitting* load_fit_log();
// Unloads it (at exit).
void unload_fit_log();

}  // namespace tolv::front
