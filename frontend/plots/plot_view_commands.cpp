/*
 * Converts plot positions into data values for the mouse read-out and for zooming, draws the
 * rubber band, and carries a finished picture to a printer. The functions work on what they are
 * handed; the only state kept here is the printer factory, which set_picture_printer_factory
 * replaces and print_picture_on consults at each print.
 */
#include "plots/plot_view_commands.h"

#include <cstdio>

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "dialogs.h"
#include "plots/picture_output.h"
#include "printers.h"

namespace tolv::front {

namespace {

// Negative zero compares equal to 0.0 and is replaced by it, so a zero never shows a minus sign.
// With 4 decimals, 1234.5 becomes 1.2345E+03.
QString format_e(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*E", decimals, v == 0.0 ? 0.0 : v);
  return QString::fromLatin1(text);
}

PicturePrinterFactory& printer_factory() {
  static PicturePrinterFactory factory;
  return factory;
}

}  // namespace

QString read_out_text(const PlotAxes& axes, QPointF plot) {
  return QStringLiteral(" X= ") + format_e(axes.data_x(plot.x()), 4) + QStringLiteral(", Y= ") +
         format_e(axes.data_y(plot.y()), 3);
}

bool plain_left(Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  return button == Qt::LeftButton && !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

// Empty when the two ends of a side are equal as floats. The ends are put in ascending order
// whichever way the drag went. An end beyond the axis is brought 1% of the span inside it: on an
// axis from 0 to 200, x0 = -5 becomes 2 and x1 = 230 becomes 198.
std::optional<ViewRange> zoom_box_in_data(const PlotAxes& axes, QLineF band) {
  const QPointF b0 = band.p1();
  const QPointF b1 = band.p2();
  float x0 = static_cast<float>(axes.data_x(b0.x()));
  float x1 = static_cast<float>(axes.data_x(b1.x()));
  if (x0 == x1) return std::nullopt;
  float y0 = static_cast<float>(axes.data_y(b0.y()));
  float y1 = static_cast<float>(axes.data_y(b1.y()));
  if (y0 == y1) return std::nullopt;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const float x_span = axes.AxisXMax - axes.AxisXMin;
  const float y_span = axes.AxisYMax - axes.AxisYMin;
  if (x0 < axes.AxisXMin) x0 = axes.AxisXMin + 0.01f * x_span;
  if (x1 > axes.AxisXMax) x1 = axes.AxisXMax - 0.01f * x_span;
  if (y0 < axes.AxisYMin) y0 = axes.AxisYMin + 0.01f * y_span;
  if (y1 > axes.AxisYMax) y1 = axes.AxisYMax - 0.01f * y_span;
  return ViewRange{x0, x1, y0, y1};
}

void report_zoom_refusal(int found, QWidget* parent) {
  desktop::exclamation(found == 1 ? QStringLiteral("You CANNOT Zoom Around a Single Point!")
                                  : QStringLiteral("There Were No Data Within the Zoom-In Box!"),
                       QStringLiteral("Error in Zooming"), parent);
}

void paint_rubber_band(QPainter& p, const PlotScale& scale, QLineF box) {
  p.setPen(QPen(QColor(255, 0, 0), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(scale.to_pixels(box.x1(), box.y1()), scale.to_pixels(box.x2(), box.y2())).normalized());
}

// The result is 1-based: the second name gives 2. Without a match the first printer is taken, and
// 0 means that there are no printers.
int printer_in_use(const desktop::PrinterSet& printers, const QString& default_name) {
  for (qsizetype i = 0; i < printers.names.size(); ++i)
    if (printers.names[i].trimmed() == default_name.trimmed()) return static_cast<int>(i) + 1;
  return printers.names.isEmpty() ? 0 : 1;
}

bool print_picture_on(const QString& printer_name, const QImage& picture, QWidget* parent) {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  // A factory that is set takes precedence over the installed printer of that name. A null printer
  // from it counts as not printed.
  std::unique_ptr<QPrinter> printer = printer_factory()
                                          ? printer_factory()(printer_name)
                                          : std::make_unique<QPrinter>(QPrinterInfo::printerInfo(printer_name));
  const bool printed = printer && PrintPictureFitted(*printer, picture);
  // The wait cursor goes before the message, which waits for the user.
  QGuiApplication::restoreOverrideCursor();
  if (!printed)
    desktop::exclamation(QStringLiteral("The Plot Could Not Be Printed On ") + printer_name,
                         QStringLiteral("Print Error"), parent);
  return printed;
}

void set_picture_printer_factory(PicturePrinterFactory factory) { printer_factory() = std::move(factory); }

}  // namespace tolv::front
