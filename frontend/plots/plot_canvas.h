// The drawing area of the plot window: it copies the backing image to the
// screen, lays the rubber band over it, and passes the mouse on in plot
// units.
#pragma once

#include <QWidget>

namespace tolv::front {

class Plotit;

class PlotCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit PlotCanvas(Plotit& window);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Plotit& window_;
};

}  // namespace tolv::front
