/*
 * Implements the coordinate read-out, the zoom band's outline and the printing of a finished
 * picture as free functions that keep no state of their own. Callers pass in the axes, scale, flag
 * or widgets concerned, and toggle_read_out updates the caller's flag, strip and menu text
 * together so that they agree.
 */
#include "picture/plot_view_commands.h"

#include <algorithm>
#include <cstdio>

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "common/print_job.h"
#include "dialogs.h"
#include "picture/picture_output.h"
#include "twips.h"

namespace tolv::front {

namespace {

QString format_e(double v, int decimals) {
  char text[64];
  // Negative zero also compares equal to 0.0 and is replaced, so no minus sign appears before a
  // zero.
  std::snprintf(text, sizeof text, "%.*E", decimals, v == 0.0 ? 0.0 : v);
  return QString::fromLatin1(text);
}

}  // namespace

QString read_out_text(const PlotAxes& axes, QPointF plot) {
  return QStringLiteral(" X= ") + format_e(axes.data_x(plot.x()), 4) + QStringLiteral(", Y= ") +
         format_e(axes.data_y(plot.y()), 3);
}

ReadOutStrip build_read_out_strip(QWidget* parent, bool shown) {
  ReadOutStrip r;
  // The strip belongs to the given parent and the labels to the strip, so Qt deletes them; the
  // returned struct only points to them.
  r.XYCoords = new QWidget(parent);
  r.XYCoords->setObjectName(QStringLiteral("XYCoords"));
  auto* strip = new QHBoxLayout(r.XYCoords);
  strip->setContentsMargins(4, 2, 4, 2);
  r.XYLabel = new QLabel(QStringLiteral(" "), r.XYCoords);
  r.XYLabel->setObjectName(QStringLiteral("XYLabel"));
  r.OutFileLbl = new QLabel(QStringLiteral(" "), r.XYCoords);
  r.OutFileLbl->setObjectName(QStringLiteral("OutFileLbl"));
  r.OutFileLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  strip->addWidget(r.XYLabel, 1);
  strip->addWidget(r.OutFileLbl, 1);
  r.XYCoords->setVisible(shown);
  QFont font(QStringLiteral("Times New Roman"));
  font.setBold(true);
  const QSize screen = desktop::screen_size_twips();
  font.setPointSizeF(desktop::twips_to_pixels_x(screen.width()) > 640 ? 12.0 : 9.75);
  for (QWidget* w : {r.XYCoords, static_cast<QWidget*>(r.XYLabel), static_cast<QWidget*>(r.OutFileLbl)})
    w->setFont(font);
  return r;
}

QString read_out_item_caption(bool shown) {
  return shown ? QStringLiteral("&Hide (X,Y)") : QStringLiteral("&Show (X,Y)");
}

void toggle_read_out(int16_t& show_xy, QWidget* strip, QAction* item) {
  // Any value other than -1 counts as hidden and changes to -1.
  show_xy = show_xy == -1 ? 0 : -1;
  strip->setVisible(show_xy == -1);
  item->setText(read_out_item_caption(show_xy == -1));
}

int outer_twips(const QWidget& window) {
  const QSize outer = window.frameGeometry().size();
  // At 15 twips per pixel, a window of 800 x 600 pixels gives the smaller of 12000 and 9000, so
  // 9000.
  return std::min(desktop::pixels_to_twips_x(outer.width()), desktop::pixels_to_twips_y(outer.height()));
}

void show_axis_warnings(const AxisWarnings& warnings, QWidget* parent) {
  if (warnings.x_identical) desktop::exclamation(kAllXIdentical, QStringLiteral("Data Error"), parent);
  if (warnings.y_identical) desktop::exclamation(kAllYIdentical, QStringLiteral("Data Error"), parent);
}

bool plain_left(Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  // Only these three modifiers are tested; others, such as the keypad flag, do not disqualify the
  // click.
  return button == Qt::LeftButton && !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

void paint_rubber_band(QPainter& p, const PlotScale& scale, QLineF box) {
  p.setPen(QPen(QColor(255, 0, 0), 1));
  p.setBrush(Qt::NoBrush);
  // A band dragged up or to the left has a negative height or width, which normalized() turns
  // round.
  p.drawRect(QRectF(scale.to_pixels(box.x1(), box.y1()), scale.to_pixels(box.x2(), box.y2())).normalized());
}

bool print_picture_on(const QString& printer_name, const QImage& picture, QWidget* parent) {
  if (printer_name.isEmpty()) {
    desktop::exclamation(QStringLiteral("There Is No Printer To Print On!"), QStringLiteral("Print Error"), parent);
    return false;
  }
  const std::unique_ptr<PrintJob> job = PrintJob::start(printer_name, parent);
  if (!job) return false;  // the PDF file's dialog was cancelled
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  // A null printer short-circuits before it is dereferenced, and finish still runs, receiving
  // false.
  const bool printed = job->finish(job->printer() && PrintPictureFitted(*job->printer(), picture));
  // Override cursors stack, so every path after the set must restore once. Doing it here also
  // takes the hourglass away before the failure report.
  QGuiApplication::restoreOverrideCursor();
  if (!printed) job->report_failure(QStringLiteral("The Plot"), parent);
  return printed;
}

}  // namespace tolv::front
