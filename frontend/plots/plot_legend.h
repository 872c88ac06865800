// The plot legend: a small window that shows, for each of the curve numbers
// 1..50, the symbol and colour with which the plot window draws that number,
// followed by the number.  It reads no plot file: it follows the palette,
// the colour indices and the plot window's symbol styles, and is drawn
// afresh whenever it is exposed or refreshed.
//
// The plot window opens it with its "Show &Legend" item, which it disables;
// closing the legend enables that item again.  There is one legend at a
// time.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QPolygon>
#include <QWidget>

class QAction;
class QPainter;

namespace tolv::front {

struct PlotScale;

class PlotLegend : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kEntries = 50;
  static constexpr int kEntriesPerColumn = 15;

  // SHOW_LEGEND: the plot window's item that opened the legend.
  PlotLegend(QWidget* plot_window, QAction* show_legend);
  ~PlotLegend() override;

  // Where entry N's symbol is centred, in legend units (x 100..140 from the
  // left, y 110..0 from the top).
  static QPointF entry_place(int n);
  // The legend's scale over a client area of W x H pixels.
  static PlotScale legend_scale(double w, double h);

  // Draws the 50 entries on P over a client area of W x H pixels.
  static void paint_entries(QPainter& p, double w, double h);

  // DrawLegendSymbol: the triangle up (1), diamond (2) or triangle down (3)
  // centred at legend position (X, Y) with size R, in pixels of a W x H area.
  static QPolygon legend_polygon(double x, double y, double r, int shape, double w, double h);

  // Draws the legend afresh (a change of colours or symbol styles).
  void refresh() { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<QAction> show_legend_;
};

// Opens the legend beside PLOT_WINDOW (or raises the one open) and disables
// SHOW_LEGEND until it closes.
void show_plot_legend(QWidget* plot_window, QAction* show_legend);
// Whether the legend is open (LegendShown).
bool legend_shown();
// Draws the open legend afresh after a change of colours or symbol styles.
void refresh_plot_legend();
// Closes the legend when it is open (the program's end).
void unload_plot_legend();
PlotLegend* plot_legend();

}  // namespace tolv::front
