// The drawing of a plot picture into an image: the white frame with its
// tick marks, the points (drawn by the caller), the title and subtitle, the
// X-axis title, the tick labels with the common power of ten of each axis,
// and the Y-axis title written upwards.  The plot window and the point
// editor draw through this with their own scales, titles and points.
//
// Font sizes follow the window: S is the smaller of its outer width and
// height in twips; the titles get S x TitleFactor points, the tick labels
// S x 0.0012 points and the Y title S x YTitleFactor pixels, each title
// shrinking until it fits.
#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include "picture/plot_axes.h"
#include "picture/plot_scale.h"

namespace tolv::front {

struct PictureTexts {
  QString title;
  QString subtitle;
  QString x_title;
  QString y_title;
};

struct PictureLayout {
  PlotScale scale;              // the user scale over the image
  int outer_twips = 0;          // S
  double title_factor = 0.0014;    // TitleFactor
  double y_title_factor = 0.0024;  // YTitleFactor
  // Upper edge of the title (plot units); none: 1.2 text heights above the
  // frame, as the point editor has it.
  std::optional<double> title_top = 118.0;
  double subtitle_top = 110.0;
};

// A picture being drawn: a painter on the image with the user scale and
// the bold "Times New Roman" of every plot text.
class PlotPicture {
 public:
  PlotPicture(QImage& image, const PictureLayout& layout);

  QPainter& painter() { return painter_; }
  const PlotScale& scale() const { return layout_.scale; }
  const PictureLayout& layout() const { return layout_; }
  QPointF at(double x, double y) const { return layout_.scale.to_pixels(x, y); }

  // The text font, sized in points.
  void set_font_points(int points);
  // Width and height of TEXT in the current font, in plot units.
  double text_width(const QString& text) const;
  double text_height() const;
  // TEXT with its upper-left corner at plot position (LEFT, TOP).
  void draw_text(const QString& text, double left, double top);
  // A line in plot units.
  void line(double x1, double y1, double x2, double y2, const QColor& color, int width);

  // The steps of a picture, in drawing order.
  void clear();
  void draw_frame_and_ticks(const PlotAxes& axes);
  void draw_titles(const PictureTexts& texts, const PlotAxes& axes);
  void draw_x_tick_labels(const PlotAxes& axes);
  void draw_y_title(const PictureTexts& texts, const PlotAxes& axes);
  void draw_y_tick_labels(const PlotAxes& axes);

  int title_points() const;
  int tick_label_points() const;
  int y_title_pixels() const;

 private:
  QImage& image_;
  PictureLayout layout_;
  QPainter painter_;
  QFont font_;
};

// The suffixes of the axis titles: "  (10^+03)" for X, " (10^+03)" for Y,
// empty where the axis's power of ten is 1.
QString x_title_suffix(const PlotAxes& axes);
QString y_title_suffix(const PlotAxes& axes);

// A tick label: the value divided by the axis's power of ten, as "0.000".
QString tick_label(double value, float divisor);

using PicturePart = std::function<void(PlotPicture&)>;

// Draws the whole picture into IMAGE: frame and ticks, DRAW_POINTS, titles,
// X tick labels, AFTER_X_LABELS (the point editor's limit lines), the Y
// title and the Y tick labels.
void draw_plot_picture(QImage& image, const PictureLayout& layout, const PictureTexts& texts,
                       const PlotAxes& axes, const PicturePart& draw_points,
                       const PicturePart& after_x_labels = {});

}  // namespace tolv::front
