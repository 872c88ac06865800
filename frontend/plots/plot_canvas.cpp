/*
 * Holds no plot state of its own: each paint pulls picture and drag box from the window, and mouse
 * events go back to it through the same scale.
 */
#include "plots/plot_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "plots/plot_window.h"

namespace tolv::front {

PlotCanvas::PlotCanvas(Plotit& window) : QWidget(&window), window_(window) {
  setObjectName(QStringLiteral("PlotCanvas"));
  // Without tracking, Qt reports moves only while a button is held.
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
  // Qt no longer erases the background, so paintEvent must cover every pixel; its white fill does
  // this where the picture does not reach.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.drawImage(0, 0, window_.picture());
  if (window_.dragging()) {
    const QLineF box = window_.box();
    p.setPen(QPen(QColor(255, 0, 0), 1));
    p.setBrush(Qt::NoBrush);
    // A drag may run in either direction; normalized swaps corners that would give a negative
    // width or height.
    p.drawRect(QRectF(window_.scale().to_pixels(box.x1(), box.y1()),
                      window_.scale().to_pixels(box.x2(), box.y2()))
                   .normalized());
  }
}

void PlotCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  window_.Form_Resize();
}

void PlotCanvas::mousePressEvent(QMouseEvent* event) {
  window_.mouse_down(window_.scale().to_plot(event->position()), event->button(), event->modifiers());
}

void PlotCanvas::mouseMoveEvent(QMouseEvent* event) {
  window_.mouse_move(window_.scale().to_plot(event->position()));
}

void PlotCanvas::mouseReleaseEvent(QMouseEvent* event) {
  window_.mouse_up(window_.scale().to_plot(event->position()), event->button(), event->modifiers());
}

}  // namespace tolv::front
