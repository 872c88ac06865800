/*
 * Turns a widget's paint, resize and mouse events into calls on its CanvasOwner, which holds the
 * image, scale and drag state; only a reference is kept, so the owner must outlive event delivery.
 */
#include "picture/plot_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "picture/plot_view_commands.h"

namespace tolv::front {

PlotCanvas::PlotCanvas(CanvasOwner& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  setObjectName(QStringLiteral("PlotCanvas"));
  // Without tracking, moves arrive only while a button is held.
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
  // Qt skips erasing the background, so paintEvent must cover the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.drawImage(0, 0, owner_.picture());
  if (owner_.dragging()) paint_rubber_band(p, owner_.scale(), owner_.box());
}

void PlotCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  owner_.canvas_resized();
}

void PlotCanvas::mousePressEvent(QMouseEvent* event) {
  owner_.mouse_down(owner_.scale().to_plot(event->position()), event->button(), event->modifiers());
}

void PlotCanvas::mouseMoveEvent(QMouseEvent* event) {
  owner_.mouse_move(owner_.scale().to_plot(event->position()));
}

void PlotCanvas::mouseReleaseEvent(QMouseEvent* event) {
  owner_.mouse_up(owner_.scale().to_plot(event->position()), event->button(), event->modifiers());
}

}  // namespace tolv::front
