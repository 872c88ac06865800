/*
 * Renders a plot in one pass: draw_plot_picture opens a PlotPicture, whose painter stays active on
 * the image until the function returns, and runs its steps in a fixed order. Positions are given
 * in plot units and become pixels in at(), while text measured in pixels is divided back by the
 * scale, so layout is done in one unit. The current font is shared state: each step that writes
 * text sets its size before measuring, because widths and heights come from the painter's font.
 */
#include "picture/plot_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QFontMetricsF>

#include "twips.h"

namespace tolv::front {

namespace {

QFont plot_font() {
  QFont f(QStringLiteral("Times New Roman"));
  f.setStyleHint(QFont::Serif);
  f.setBold(true);
  return f;
}

// At 15 twips per pixel, 12 points give 240 / 15 = 16 pixels. The floor of 1 is there because
// QFont accepts only pixel sizes above zero.
int points_to_pixels(int points) {
  // Points are twentieths of twips.
  return std::max(1, static_cast<int>(std::lround(points * 20.0 / desktop::twips_per_pixel_y())));
}

}  // namespace

QString x_title_suffix(const PlotAxes& axes) {
  if (exponent_divisor(axes.XExponent) == 1.0f) return {};
  return QStringLiteral("  (10^") + axes.XExponent + QStringLiteral(")");
}

QString y_title_suffix(const PlotAxes& axes) {
  if (exponent_divisor(axes.YExponent) == 1.0f) return {};
  return QStringLiteral(" (10^") + axes.YExponent + QStringLiteral(")");
}

// A value of 1500 with divisor 1000 gives "1.500"; -0.0004 with divisor 1 first prints as
// "-0.000".
QString tick_label(double value, float divisor) {
  const float v = static_cast<float>(value) / divisor;
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
  QString s = QString::fromLatin1(text);
  // A value that rounds to zero is shown without a sign.
  if (s == QStringLiteral("-0.000")) s = QStringLiteral("0.000");
  return s;
}

// The layout is copied, but the image is held by reference and painted on directly, so it must
// outlive this object.
PlotPicture::PlotPicture(QImage& image, const PictureLayout& layout)
    : image_(image), layout_(layout), painter_(&image), font_(plot_font()) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

// A window of 9000 twips with factor 0.0014 gives 12.6, rounded to 13 points.
int PlotPicture::title_points() const {
  return static_cast<int>(std::lround(layout_.outer_twips * layout_.title_factor));
}
int PlotPicture::tick_label_points() const {
  return static_cast<int>(std::lround(layout_.outer_twips * 0.0012));
}
int PlotPicture::y_title_pixels() const {
  return static_cast<int>(std::lround(layout_.outer_twips * layout_.y_title_factor));
}

void PlotPicture::set_font_points(int points) {
  font_.setPixelSize(points_to_pixels(std::max(1, points)));
  // QPainter keeps its own copy of the font, so a new size has no effect on drawing or measuring
  // until it is set again.
  painter_.setFont(font_);
}

double PlotPicture::text_width(const QString& text) const {
  return QFontMetricsF(painter_.font()).horizontalAdvance(text) / scale().pixels_per_unit_x();
}

double PlotPicture::text_height() const {
  return QFontMetricsF(painter_.font()).height() / scale().pixels_per_unit_y();
}

void PlotPicture::draw_text(const QString& text, double left, double top) {
  const QPointF p = at(left, top);
  painter_.setPen(Qt::black);
  // drawText places the baseline, so the ascent is added to turn the given upper edge into one.
  painter_.drawText(QPointF(p.x(), p.y() + QFontMetricsF(painter_.font()).ascent()), text);
}

void PlotPicture::line(double x1, double y1, double x2, double y2, const QColor& color, int width) {
  // Flat caps end the stroke at its end points, so a wide line does not grow longer.
  painter_.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
  painter_.drawLine(at(x1, y1), at(x2, y2));
}

void PlotPicture::clear() { image_.fill(Qt::white); }

void PlotPicture::draw_frame_and_ticks(const PlotAxes& axes) {
  // Plot y grows upwards, so (0, 100) is the upper-left pixel corner and the rectangle has
  // positive width and height.
  const QRectF frame(at(0, 100), at(100, 0));
  painter_.fillRect(frame, Qt::white);
  painter_.setPen(QPen(Qt::black, 2));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(frame);
  // The two end ticks coincide with the frame and are left out: 5 ticks draw marks at 25, 50 and
  // 75. With 2 or fewer the loop does not run, so the division by the count less one is never
  // reached with zero.
  for (int i = 1; i <= axes.XTickCount - 2; ++i) {
    const double x = 100.0 / (axes.XTickCount - 1) * i;
    line(x, 0, x, 2, Qt::black, 2);
  }
  for (int i = 1; i <= axes.YTickCount - 2; ++i) {
    const double y = 100.0 / (axes.YTickCount - 1) * i;
    line(0, y, 2, y, Qt::black, 2);
  }
}

void PlotPicture::draw_titles(const PictureTexts& texts, const PlotAxes& axes) {
  // The size drops a point at a time until the title with more characters measures under 110
  // units; the font must be set before each measurement. All three titles then share the size
  // found.
  int size = title_points();
  set_font_points(size);
  // The longer of title and subtitle (the subtitle on a tie) must fit the
  // picture's width.
  const QString& longer = texts.title.trimmed().size() > texts.subtitle.trimmed().size() ? texts.title : texts.subtitle;
  while (size > 1 && text_width(longer) >= 110.0) set_font_points(--size);

  const QString x_title = texts.x_title + x_title_suffix(axes);
  // The upper edge is one text height above -12.5, so the text's lower edge rests on -12.5 at any
  // font size.
  draw_text(x_title, 50 - text_width(x_title) / 2, -12.5 + text_height());
  // Text hangs down from its upper edge, so the fallback leaves 0.2 of a height above the frame:
  // with a height of 5 the title fills 101 to 106.
  const double title_top = layout_.title_top ? *layout_.title_top : 100 + 1.2 * text_height();
  draw_text(texts.title, 50 - text_width(texts.title) / 2, title_top);
  draw_text(texts.subtitle, 50 - text_width(texts.subtitle) / 2, layout_.subtitle_top);
}

void PlotPicture::draw_x_tick_labels(const PlotAxes& axes) {
  set_font_points(tick_label_points());
  // An axis from 0 to 2000 with 5 ticks has a step of 500; with divisor 1000 the labels run 0.000,
  // 0.500 up to 2.000.
  const double step = (axes.AxisXMax - axes.AxisXMin) / static_cast<double>(axes.XTickCount - 1);
  const float divisor = exponent_divisor(axes.XExponent);
  for (int i = 0; i <= axes.XTickCount - 1; ++i) {
    const QString label = tick_label(step * i + axes.AxisXMin, divisor);
    draw_text(label, 100.0 * i / (axes.XTickCount - 1) - text_width(label) / 2, -1);
  }
}

void PlotPicture::draw_y_title(const PictureTexts& texts, const PlotAxes& axes) {
  const QString title = texts.y_title + y_title_suffix(axes);
  QFont rotated = plot_font();
  int height = std::max(1, y_title_pixels());
  rotated.setPixelSize(height);
  // The title runs vertically once rotated, so its length is converted with the y scale, not the x
  // scale.
  double length = QFontMetricsF(rotated).horizontalAdvance(title) / scale().pixels_per_unit_y();
  // Smaller until the title is shorter than the frame's height; one pixel
  // is as small as it gets.
  while (length >= 100.0 && height > 1) {
    rotated.setPixelSize(--height);
    length = QFontMetricsF(rotated).horizontalAdvance(title) / scale().pixels_per_unit_y();
  }
  painter_.save();
  painter_.setFont(rotated);
  painter_.setPen(Qt::black);
  // The origin moves to the lower end, where the upward text begins: a title 40 units long starts
  // at 30 and ends at 70, centred on the frame.
  painter_.translate(at(-18, 50 - length / 2));
  painter_.rotate(-90);  // reads upwards; the tops of the letters face left
  painter_.drawText(QPointF(0, QFontMetricsF(rotated).ascent()), title);
  painter_.restore();
  painter_.setFont(font_);
}

void PlotPicture::draw_y_tick_labels(const PlotAxes& axes) {
  set_font_points(tick_label_points());
  const double step = (axes.AxisYMax - axes.AxisYMin) / static_cast<double>(axes.YTickCount - 1);
  const float divisor = exponent_divisor(axes.YExponent);
  const double blank = text_width(QStringLiteral(" "));
  for (int i = 0; i <= axes.YTickCount - 1; ++i) {
    const QString label = tick_label(step * i + axes.AxisYMin, divisor);
    const double y = 100.0 * i / (axes.YTickCount - 1);
    // Labels end one blank left of the frame. Two thirds of the height lie above the tick and one
    // third below, so a height of 6 at y = 50 spans 54 to 48.
    draw_text(label, -text_width(label) - blank, y + 2.0 / 3.0 * text_height());
  }
}

// The points must follow the frame step, which fills the frame with white and would cover them.
// Either callback may be empty, and after_x_labels runs with the tick label font still set.
void draw_plot_picture(QImage& image, const PictureLayout& layout, const PictureTexts& texts,
                       const PlotAxes& axes, const PicturePart& draw_points,
                       const PicturePart& after_x_labels) {
  PlotPicture picture(image, layout);
  picture.clear();
  picture.draw_frame_and_ticks(axes);
  if (draw_points) draw_points(picture);
  picture.draw_titles(texts, axes);
  picture.draw_x_tick_labels(axes);
  if (after_x_labels) after_x_labels(picture);
  picture.draw_y_title(texts, axes);
  picture.draw_y_tick_labels(axes);
}

}  // namespace tolv::front
