// The plot window "Plotit": shows the plot of the last plot file, lets the
// user zoom into it with a rubber band and back out, read the data
// coordinates under the mouse, change line and symbol styles, print the plot
// on the chosen printer, copy it to the clipboard, save it as a bitmap, and
// save a plot that was marked for discarding ("S&avePlot").
//
// The picture is drawn by Form_Paint into a backing image, which the window
// only copies to the screen; the rubber band lies above that image, so
// copies, prints and bitmaps never show it.  The window lives from the
// first plot until the program ends; the user cannot close it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QMainWindow>

#include "common/printer_menu.h"
#include "picture/plot_axes.h"
#include "picture/plot_canvas.h"
#include "plots/plot_file_disposal.h"
#include "picture/plot_scale.h"
#include "picture/plot_view_commands.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;

namespace tolv::front {

struct Module1;
struct PlotTables;
class cmpltfrm;

class Plotit : public QMainWindow, public CanvasOwner {
  Q_OBJECT
 public:
  // The window's load: size and place, styles, the leftover temporary file
  // deleted, the kept copies' numbering, the printers.  It shows itself.
  Plotit(Module1& m, PlotTables& t);
  ~Plotit() override;

  // ---- Reading and disposal -------------------------------------------------
  // Reads the plot file into the plot tables and shows it; false when the
  // file could not be read (the previous plot stays).
  bool ShowPlotFile();
  // Keeps the plot file under the next number or moves it to the temporary
  // file, and shows where it went.
  void KeepPlotFile();

  // ---- Drawing ----------------------------------------------------------------
  // Redraws the whole picture from the plot tables, then shows the warnings
  // of the drawing (equal axis ends, no plot yet).
  void Form_Paint();
  // Re-measures the drawing area and redraws when a plot is loaded.
  void Form_Resize();
  const QImage& picture() const override { return picture_; }
  const PlotAxes& axes() const { return axes_; }
  const PlotScale& scale() const override { return scale_; }

  // ---- Zoom and read-out --------------------------------------------------------
  void ZoomToBox();
  void ZoomOut();
  bool dragging() const override { return band_.dragging(); }
  // The rubber band in plot units (start, end).
  QLineF box() const override { return band_.line(); }

  // ---- Commands -------------------------------------------------------------------
  void print_plot();
  void copy_to_clipboard();
  void save_bitmap();
  void save_plot();
  // Prints the picture on PRINTER, fitted to its page (PrintPictureFitted).
  bool print_on(QPrinter& printer);
  // The printer items' choice (1-based) and the item that holds the check.
  void choose_printer(int index);
  void check_printer(int index);
  int current_printer() const { return printers_.current(); }
  const std::vector<QAction*>& printer_items() const { return printers_.items(); }

  // Styles of the window (the curve styles are the_curve_style()).
  bool omit_lines() const { return OmitLines != 0; }
  bool read_out_shown() const { return ShowXY == -1; }

  // The menus and the read-out strip.
  QAction* Zoomout = nullptr;
  QAction* ShowEm = nullptr;
  QMenu* Dummy1 = nullptr;  // "&Printer"
  QAction* PrnPlot = nullptr;
  QAction* Nolines = nullptr;
  QAction* LargePoints = nullptr;
  QAction* UseFilled = nullptr;
  QAction* Col_Sym = nullptr;
  QAction* ClipPrn = nullptr;
  QAction* SaveBMP = nullptr;
  QAction* SavePlotNow = nullptr;
  QAction* ShowIt = nullptr;
  QAction* SetNewColors = nullptr;
  QWidget* XYCoords = nullptr;
  QLabel* XYLabel = nullptr;
  QLabel* OutFileLbl = nullptr;
  PlotCanvas* canvas() const { return canvas_; }
  cmpltfrm* progress() const { return progress_.get(); }

 signals:
  // The symbol size, fill or cycle order changed, or the colours: an open
  // legend redraws.
  void curve_style_changed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A plot read while the window was minimised was not drawn: restoring the
  // window draws it, as a resize does.
  void changeEvent(QEvent* event) override;

 private:
  void build_menus();
  void build_printer_menu();
  void measure();
  void draw_picture();
  void show_saveplot_state();
  void canvas_resized() override { Form_Resize(); }
  void mouse_down(QPointF plot, Qt::MouseButton button, Qt::KeyboardModifiers mods) override;
  void mouse_move(QPointF plot) override;
  void mouse_up(QPointF plot, Qt::MouseButton button, Qt::KeyboardModifiers mods) override;
  void style_command(const std::function<void()>& change, bool legend_follows);
  QString ask_save_name(const QString& filter, const QString& extension);

  Module1& m_;
  PlotTables& t_;
  PlotFilePlaces places_;
  KeptPlotNumbering numbering_;
  QImage picture_;
  PlotAxes axes_;
  PlotScale scale_;
  PlotCanvas* canvas_ = nullptr;
  std::unique_ptr<cmpltfrm> progress_;
  PrinterItems printers_;

  int16_t ShowXY = -1;
  int16_t OmitLines = 0;
  int16_t SmallSymbols = 0;
  double TitleFactor = 0.0014;
  double YTitleFactor = 0.0024;
  RubberBand band_;
};

// The legend and the colour dialog belong to the plot commands, which give
// them when the main window's commands are connected.
// Change C&olors redraws the plot and refreshes the legend after COMMAND.
void set_show_legend_command(std::function<void(Plotit&)> command);
void set_change_colors_command(std::function<void(Plotit&)> command);

}  // namespace tolv::front
