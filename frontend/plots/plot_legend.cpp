/*
 * Paints the symbol key of the plot curves and manages the one window that holds it. A guarded
 * static pointer is the shared state: opening fills it, the destructor empties it, and the free
 * functions test it before acting. Painting goes through static functions that need only a painter
 * and an area, and works in legend units that are turned into pixels last. Curve style, colours
 * and symbol kinds are fetched anew at each paint, so a repaint is enough to show a change.
 */
#include "plots/plot_legend.h"

#include <cmath>

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "plots/curve_style.h"
#include "plots/dialogs/plot_dialog_style.h"
#include "picture/plot_scale.h"
#include "plots/plot_state.h"
#include "common/program_exit.h"

namespace tolv::front {

namespace {

// A QPointer turns null when its widget is destroyed, so a legend that deleted itself on closing
// leaves no dangling pointer.
QPointer<PlotLegend>& the_legend() {
  static QPointer<PlotLegend> legend;
  return legend;
}

// The legend's outer size is 2715 x 4590 twips.
constexpr int kOuterWidthTwips = 2715;
constexpr int kOuterHeightTwips = 4590;

// Symbols are drawn at a fixed size: s = 0.65, radius 2s.
constexpr double kSymbolSize = 2 * 0.65;

// Rounded to the nearest integer, ties to even.
double round_even(double v) { return std::nearbyint(v); }

}  // namespace

PlotScale PlotLegend::legend_scale(double w, double h) { return PlotScale{100, 110, 140, 0, w, h}; }

// Fills columns from the top down, 9 units apart with rows 6 units apart. Entry 15 ends the first
// column at (104, 14), entry 16 starts the second at (113, 98), and entry 50 lands at (131, 74).
QPointF PlotLegend::entry_place(int n) {
  const int k = (n - 1) / kEntriesPerColumn;
  const int j = n - kEntriesPerColumn * k;
  return {104.0 + 9.0 * k, 104.0 - 6.0 * j};
}

// Pixel y grows downward, so subtracting from py moves up. With w = 160, h = 220, centre (104,
// 98), r = 1.3 and shape 1, px = 16, py = 24, d = 5.2 and e = 2.6, giving the corners (21, 26),
// (16, 21) and (11, 26).
QPolygon PlotLegend::legend_polygon(double x, double y, double r, int shape, double w, double h) {
  const double px = round_even((x - 100) * w / 40);
  const double py = round_even((110 - y) * h / 110);
  const double d = w * r / 40;
  const double e = h * r / 110;
  auto pt = [](double vx, double vy) {
    return QPoint(static_cast<int>(round_even(vx)), static_cast<int>(round_even(vy)));
  };
  switch (shape) {
    case 1:
      return QPolygon({pt(px + d, py + 0.65 * e), pt(px, py - 1.3 * e), pt(px - d, py + 0.65 * e)});
    case 2:
      return QPolygon({pt(px - d, py), pt(px, py - e), pt(px + d, py), pt(px, py + e)});
    default:
      return QPolygon({pt(px + d, py - 0.65 * e), pt(px, py + 1.3 * e), pt(px - d, py - 0.65 * e)});
  }
}

void PlotLegend::paint_entries(QPainter& p, double w, double h) {
  const PlotScale scale = legend_scale(w, h);
  const CurveStyle& style = the_curve_style();
  const bool filled = style.FilledSymbols == -1;
  p.save();
  for (int n = 1; n <= kEntries; ++n) {
    const QColor c = curve_color(n);
    const QPointF at = entry_place(n);
    const SymbolKind kind = symbol_kind(n, style.ColorsFirst);
    if (kind == SymbolKind::Circle || kind == SymbolKind::Box) {
      paint_symbol(p, scale, at, kSymbolSize, kind, c, filled);
    } else {
      // The legend's own polygons: their proportions follow the legend's
      // scale, not the plot window's.
      const int shape = kind == SymbolKind::TriangleUp ? 1 : kind == SymbolKind::Diamond ? 2 : 3;
      p.setPen(QPen(c, 1));
      // The brush is set in both cases because the painter keeps the one from the entry before.
      p.setBrush(filled ? QBrush(c) : QBrush(Qt::NoBrush));
      p.drawPolygon(legend_polygon(at.x(), at.y(), kSymbolSize, shape, w, h));
    }
    p.setPen(c);
    // The text box starts two units right of and two above the symbol's centre; it is as large as
    // the whole area so that the number is not wrapped.
    const QPointF text_top_left = scale.to_pixels(at.x() + 2, at.y() + 2);
    p.drawText(QRectF(text_top_left, QSizeF(w, h)), Qt::AlignLeft | Qt::AlignTop,
               QString::number(n));
  }
  p.restore();
}

PlotLegend::PlotLegend(QWidget* plot_window, QAction* show_legend)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      show_legend_(show_legend) {
  setObjectName(QStringLiteral("PlotLegend"));
  setWindowTitle(QStringLiteral("Plot Legend"));
  // The window has no parent to delete it, so closing must.
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setFixedSize(client_size_of_outer_twips(kOuterWidthTwips, kOuterHeightTwips));
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screen_width = screen ? screen->geometry().width() : 1024;
  // Level with the plot window's outer top, its caption included.
  const int top = plot_window ? plot_window->frameGeometry().top() : 0;
  move(static_cast<int>(0.05 * screen_width), top);
  if (show_legend_) show_legend_->setEnabled(false);
}

PlotLegend::~PlotLegend() {
  // Only the registered legend clears the pointer; destroying another instance leaves the open one
  // registered.
  if (the_legend() == this) the_legend() = nullptr;
}

void PlotLegend::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  paint_entries(p, width(), height());
}

void PlotLegend::closeEvent(QCloseEvent* event) {
  // The plot window offers its legend again.
  if (show_legend_ && the_plot_state().PlotitLoaded == -1) show_legend_->setEnabled(true);
  QWidget::closeEvent(event);
}

PlotLegend* plot_legend() { return the_legend(); }

bool legend_shown() { return !the_legend().isNull(); }

void show_plot_legend(QWidget* plot_window, QAction* show_legend) {
  // With a legend already open both arguments are ignored: it keeps the menu item it was created
  // with.
  if (!the_legend()) {
    the_legend() = new PlotLegend(plot_window, show_legend);
    // Closing an already closed legend does nothing, so each legend may ask.
    on_program_exit(unload_plot_legend);
  }
  the_legend()->show();
  the_legend()->raise();
}

void refresh_plot_legend() {
  if (the_legend()) the_legend()->refresh();
}

void unload_plot_legend() {
  if (the_legend()) the_legend()->close();
}

}  // namespace tolv::front
