// The main window "Param1": the parameter table and the menus from which
// every command of the analysis starts.
//
// The grid's controls are placed by hand in twips (main_window_layout.h),
// each at its unscrolled place less the scroll bars' values, so the captions
// scroll with the cells.  The window keeps between the smallest and the
// largest size at which the grid is still useful.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QFont>
#include <QMainWindow>

#include "common/command_context.h"
#include "common/param_table.h"
#include "main/main_window_layout.h"
#include "main/parameter_table.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace tolv::front {

struct Module1;
class MainMenus;

class Param1 : public QMainWindow, public ParamTable {
  Q_OBJECT
 public:
  explicit Param1(Module1& m, QWidget* parent = nullptr);
  ~Param1() override;

  // The window's load: menus and their states, the working folder and the
  // leftover plot file, the data-set items, the grid, the table, the window
  // place and the settings font.
  void load();

  Module1& store() { return m_; }
  MainMenus& menus() { return *menus_; }
  GridCells& cells() { return cells_; }
  // What the menu commands work on: the store, this table, the menu items
  // and this window as their dialogs' parent.
  CommandContext& context() { return context_; }

  // Closing the window asks the program whether to end; without an answer
  // the window stays.
  using CloseRequest = std::function<bool(QWidget* window)>;
  static void set_close_request(CloseRequest request);

  // ---- The table as the commands use it ---------------------------------
  void refill() override { Setup_paramtbl(); }
  int16_t read() override { return Read_paramtbl(); }
  void hide_unused() override { Hide_params(); }
  bool has_ticked_fit_box() const override;
  std::optional<ParamVector> values() override;
  void show_active_rows() override;
  bool take_shown_values_into_slots() override;
  void add_row() override { add_grid_row(); }
  void remove_last_row() override { remove_last_grid_row(); }
  void shift_rows_up(int r, int count) override;
  void relayout() override;
  void scroll_to_origin() override;
  void focus_first_fit_box() override;
  void apply_settings_font() override { SetIniFormFont(); }

  // ---- The parameter table ------------------------------------------------
  void Setup_paramtbl();
  int16_t Read_paramtbl();
  void Hide_params();

  // ---- Layout, font and scrolling -----------------------------------------
  void DisplayNewFont();
  void SetIniFormFont();
  // The grid's row of a data set just added as the last loaded set: its
  // caption and cells (unticked, enabled, shown, with provisional texts
  // until the table is refilled), placed below the others in the tab order.
  void add_grid_row();
  // Drops the grid's last row after a data set was removed (NumDataSets
  // already lowered); the cells of the other rows stay where they are.
  void remove_last_grid_row();
  // The font command's work once a font is chosen.
  void apply_chosen_font(const QFont& font);
  const GridPlan& plan() const { return plan_; }
  const SizeLimits& limits() const { return limits_; }
  int box_width_twips() const { return box_width_; }
  int box_height_twips() const { return box_height_; }
  // The window's outer size and its client (below the menus) in twips.
  Size outer_twips() const;
  Size client_twips() const;
  int frame_height_twips() const;
  QScrollBar* HScroll1() const { return hscroll_; }
  QScrollBar* VScroll1() const { return vscroll_; }
  QFrame* Shape1() const { return shape_; }
  QLabel* row_caption(int r) const;
  QLabel* column_caption(int p) const;
  QLabel* general_caption(int g) const;
  // The client area's child that carries the grid.
  QWidget* client() const { return client_; }
  // Where the control lies unscrolled, in twips (left, top).
  std::optional<QPoint> stored_place(const QWidget* w) const;

  // ---- Commands -------------------------------------------------------------
  void SelectTheUsual_Click();
  void MakeListFile_Click();
  void SetFont_Click();

  // The font dialog, replaceable by tests: the chosen font or nothing when
  // cancelled.
  using FontChooser = std::function<std::optional<QFont>(const QFont& current)>;
  static void set_font_chooser(FontChooser chooser);

  int16_t FocusAfterPaint = 0;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void create_grid();
  void make_cell(int k);
  void place_grid_controls(const GridInput& in);
  void set_tab_order();
  void measure_boxes(const QFont& font);
  void set_grid_font(const QFont& font);
  void Form_Resize();
  void Form_Paint();
  void scroll_changed();
  void show_focus_frame(QCheckBox* box);
  void resize_outer_twips(Size size);
  QMargins frame_margins() const;
  QSize frame_extra() const;
  void compute_size_limits(const GridInput& in);
  void show_every_row();
  void finish_opening();
  void update_minimum_size();
  GridInput grid_input() const;
  int fit_box_index(const QObject* o) const;
  QCheckBox* first_enabled_fit_box_of_column0() const;

  Module1& m_;
  MainMenus* menus_ = nullptr;
  CommandContext context_;
  QWidget* client_ = nullptr;
  QScrollBar* hscroll_ = nullptr;
  QScrollBar* vscroll_ = nullptr;
  QFrame* shape_ = nullptr;
  GridCells cells_;
  std::vector<QLabel*> row_captions_;
  std::vector<QLabel*> column_captions_;
  std::vector<QLabel*> general_captions_;
  struct Placed {
    QWidget* widget;
    int left;
    int top;
  };
  std::vector<Placed> placed_;
  GridPlan plan_;
  SizeLimits limits_;
  int box_width_ = design::kParamWidth;
  int box_height_ = design::kParamHeight;
  bool loaded_ = false;
  bool in_resize_ = false;
  int limits_frame_ = 0;  // the frame height limits_ were computed with
  bool opening_ = false;  // from the settings place until the window is framed
};

// The program's one main window: nullptr until the first data are loaded
// (main_window_hook.h opens it).
Param1* param_window();

}  // namespace tolv::front
