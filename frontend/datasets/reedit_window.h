// The point editor "Reedit": a plot of one loaded data set on which the
// user takes single points or runs of points out of the fit, or puts them
// back, by clicking.  Kept points are hollow green circles, points taken out
// red ones; the global limits show as red lines.  It draws and zooms with
// the plot window's picture piece and offers its read-out, printer, print
// and copy commands.
//
// The editor works on the copy in the editor state; "Exit and update data
// set" ends it accepted, "Discard edit, then exit" and the close box end it
// without a change.
#pragma once

#include <vector>

#include <QDialog>
#include <QImage>

#include "common/printer_menu.h"
#include "picture/plot_axes.h"
#include "picture/plot_canvas.h"
#include "picture/plot_scale.h"
#include "picture/plot_view_commands.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace tolv::front {

struct EditorState;
struct Module1;

class Reedit : public QDialog, public CanvasOwner {
  Q_OBJECT
 public:
  // The tools of the tool bar, numbered as its buttons.
  enum Tool { Zoom = 1, RemovePoint = 2, RemoveRun = 3, RestorePoint = 4, RestoreRun = 5 };

  // The window's load for the data set in the editor state, whose copy it
  // edits.
  Reedit(Module1& m, EditorState& e, QWidget* parent = nullptr);
  ~Reedit() override;

  int EditTool() const { return tool_; }
  void set_tool(int tool);

  // Redraws the whole picture from the copy, then shows the warnings of the
  // drawing (equal axis ends).
  void Form_Paint();
  const QImage& picture() const override { return picture_; }
  const PlotAxes& axes() const { return axes_; }
  const PlotScale& scale() const override { return scale_; }
  // The view range (the set's extents, or the zoom box).
  const ViewRange& view() const { return view_; }

  // The mouse on the drawing, in plot units.
  void mouse_down(QPointF plot, Qt::MouseButton button, Qt::KeyboardModifiers mods) override;
  void mouse_move(QPointF plot) override;
  void mouse_up(QPointF plot, Qt::MouseButton button, Qt::KeyboardModifiers mods) override;
  bool dragging() const override { return band_.dragging(); }
  QLineF box() const override { return band_.line(); }
  // Resize: measure and redraw, always.
  void canvas_resized() override { Form_Paint(); }
  void ZoomToBox();
  void ZoomOut();

  // "Exit and update data set": refused with a message while no point is
  // kept; "Discard edit, then exit".
  void exit_and_update();
  void discard_and_exit();

  void print_picture();
  void copy_to_clipboard();
  void save_bitmap();
  int current_printer() const { return printers_.current(); }
  const std::vector<QAction*>& printer_items() const { return printers_.items(); }

  // The tool bar's buttons (1..8, with 6 a spacer) and the menus.
  QToolBar* toolbar() const { return toolbar_; }
  QAction* tool_button(int i) const { return buttons_[static_cast<std::size_t>(i - 1)]; }
  QAction* Zoomout = nullptr;
  QAction* ShowEm = nullptr;
  QMenu* Dummy1 = nullptr;  // "&Printer"
  QAction* PrnPlot = nullptr;
  QAction* ClipPrn = nullptr;
  QAction* SaveBMP = nullptr;
  QWidget* XYCoords = nullptr;
  QLabel* XYLabel = nullptr;
  QLabel* OutFileLbl = nullptr;
  PlotCanvas* canvas() const { return canvas_; }

  // The limit lines' heights in data units, when drawn (for tests).
  struct LimitLines {
    bool upper_drawn = false;
    bool lower_drawn = false;
    double upper = 0;
    double lower = 0;
  };
  const LimitLines& limit_lines() const { return limit_lines_; }

 protected:
  void done(int result) override;

 private:
  void build_menus();
  void build_tool_bar();
  void place_window();
  void measure();
  void draw_points(class PlotPicture& p);
  void draw_limit_lines(class PlotPicture& p);
  void find_edit_limits();
  void change_status_near(QPointF plot, double status);
  void run_from_click(double x, Qt::MouseButton button, bool restore);

  Module1& m_;
  EditorState& e_;
  int tool_ = Zoom;
  int16_t ShowXY = -1;
  ViewRange view_;
  PlotAxes axes_;
  PlotScale scale_;
  QImage picture_;
  LimitLines limit_lines_;
  QString title_;
  QString y_title_;
  RubberBand band_;
  PlotCanvas* canvas_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  std::vector<QAction*> buttons_;
  PrinterItems printers_;
};

}  // namespace tolv::front
