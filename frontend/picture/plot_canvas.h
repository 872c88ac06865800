// The drawing area of a window that shows a plot picture (the plot window,
// the point editor): it copies the window's backing image to the screen,
// lays the rubber band over it, and passes the mouse on in plot units.
#pragma once

#include <QImage>
#include <QLineF>
#include <QWidget>

#include "picture/plot_scale.h"

namespace tolv::front {

// What a window hands its drawing area.
class CanvasOwner {
 public:
  virtual ~CanvasOwner() = default;
  virtual const QImage& picture() const = 0;
  virtual const PlotScale& scale() const = 0;
  // The rubber band, while one is dragged (plot units: start, end).
  virtual bool dragging() const = 0;
  virtual QLineF box() const = 0;
  // The drawing area has a new size.
  virtual void canvas_resized() = 0;
  virtual void mouse_down(QPointF plot, Qt::MouseButton button, Qt::KeyboardModifiers mods) = 0;
  virtual void mouse_move(QPointF plot) = 0;
  virtual void mouse_up(QPointF plot, Qt::MouseButton button, Qt::KeyboardModifiers mods) = 0;
};

class PlotCanvas : public QWidget {
  Q_OBJECT
 public:
  PlotCanvas(CanvasOwner& owner, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CanvasOwner& owner_;
};

}  // namespace tolv::front
