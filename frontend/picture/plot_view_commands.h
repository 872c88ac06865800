// The view commands that the plot window and the point editor share: the
// rubber band of the zoom, the read-out of the coordinates under the mouse,
// and printing a picture on the printer in use.  Each window keeps its own
// view range and points; these work on the axes of its last drawing.
#pragma once

#include <cstdint>

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QString>

#include "picture/plot_axes.h"
#include "picture/plot_scale.h"

class QAction;
class QLabel;
class QPainter;
class QPrinter;
class QWidget;

namespace tolv::front {

// " X= 1.2345E+00, Y= 6.789E-01": the data values under plot position PLOT
// on the axes of the last drawing (not divided by the axis exponent).
QString read_out_text(const PlotAxes& axes, QPointF plot);

// The rubber band of the zoom: started by a left-button press, it follows
// the mouse and ends at the release (plot units).
class RubberBand {
 public:
  void start(QPointF at) {
    dragging_ = true;
    start_ = end_ = at;
  }
  // Follows the mouse while a band is dragged; false when none is.
  bool follow(QPointF at) {
    if (dragging_) end_ = at;
    return dragging_;
  }
  // Ends the band at AT; true when it spans a width and a height, so it can zoom.
  bool finish(QPointF at) {
    end_ = at;
    dragging_ = false;
    return start_.x() != end_.x() && start_.y() != end_.y();
  }
  void cancel() { dragging_ = false; }
  bool dragging() const { return dragging_; }
  QLineF line() const { return QLineF(start_, end_); }

 private:
  bool dragging_ = false;
  QPointF start_;
  QPointF end_;
};

// The read-out strip below the picture: the coordinate read-out XYLabel at
// its left and OutFileLbl at its right, each half the width, in bold
// "Times New Roman" of 12 points on a screen wider than 640 pixels, else
// 9.75.  Shown while SHOWN.
struct ReadOutStrip {
  QWidget* XYCoords = nullptr;
  QLabel* XYLabel = nullptr;
  QLabel* OutFileLbl = nullptr;
};
ReadOutStrip build_read_out_strip(QWidget* parent, bool shown);

// The caption of the item that shows or hides the read-out strip: it names
// what the item does next.
QString read_out_item_caption(bool shown);

// The item's command: SHOW_XY (-1 shown, 0 hidden) changes over, and the
// strip and the item's caption follow.
void toggle_read_out(int16_t& show_xy, QWidget* strip, QAction* item);

// The size of WINDOW with its frame, the smaller of its width and height,
// in twips: the picture's texts are sized by it.
int outer_twips(const QWidget& window);

// The warnings of a drawing whose axis ends were equal, each once.
void show_axis_warnings(const AxisWarnings& warnings, QWidget* parent);

// Whether a press or release is of the left button with no Shift, Ctrl or Alt.
bool plain_left(Qt::MouseButton button, Qt::KeyboardModifiers mods);

// The rubber band as both windows draw it: a red outline over the picture.
void paint_rubber_band(QPainter& p, const PlotScale& scale, QLineF box);

// Prints PICTURE fitted to a page of the printer PRINTER_NAME (made as
// common/print_job.h makes it), with the hourglass up meanwhile; the PDF
// printer first asks for its file.  No
// printer (an empty name), one that cannot be started and a PDF file that
// cannot be written are reported; a cancelled file dialog is not.
// Returns whether it printed.
bool print_picture_on(const QString& printer_name, const QImage& picture, QWidget* parent);

}  // namespace tolv::front
