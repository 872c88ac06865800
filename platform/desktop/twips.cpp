/*
 * Converts between pixels and twips, each axis by its own logical resolution, which is looked up
 * again on the primary screen at every call. Without a screen, 96 dots per inch and 1024 by 768
 * pixels stand in, so callers still get usable numbers.
 */
#include "twips.h"

#include <cmath>

#include <QGuiApplication>
#include <QScreen>

namespace tolv::desktop {

namespace {

constexpr double kTwipsPerInch = 1440.0;

QScreen* screen() { return QGuiApplication::primaryScreen(); }

}  // namespace

double twips_per_pixel_x() {
  QScreen* s = screen();
  const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
  return kTwipsPerInch / (dpi > 0 ? dpi : 96.0);
}

double twips_per_pixel_y() {
  QScreen* s = screen();
  const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
  return kTwipsPerInch / (dpi > 0 ? dpi : 96.0);
}

// At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so the fallback screen measures 15360 by
// 11520.
QSize screen_size_twips() {
  QScreen* s = screen();
  const QSize px = s ? s->geometry().size() : QSize(1024, 768);
  return QSize(pixels_to_twips_x(px.width()), pixels_to_twips_y(px.height()));
}

QRect available_area_twips() {
  QScreen* s = screen();
  const QRect px = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
  return QRect(pixels_to_twips_x(px.x()), pixels_to_twips_y(px.y()), pixels_to_twips_x(px.width()),
               pixels_to_twips_y(px.height()));
}

// Rounds to the nearest pixel: at 15 twips per pixel, 22 twips give 1 and 23 give 2. Going back
// from pixels can therefore differ from the start, as 22 returns as 15.
int twips_to_pixels_x(double twips) { return static_cast<int>(std::lround(twips / twips_per_pixel_x())); }
int twips_to_pixels_y(double twips) { return static_cast<int>(std::lround(twips / twips_per_pixel_y())); }
int pixels_to_twips_x(int pixels) { return static_cast<int>(std::lround(pixels * twips_per_pixel_x())); }
int pixels_to_twips_y(int pixels) { return static_cast<int>(std::lround(pixels * twips_per_pixel_y())); }

}  // namespace tolv::desktop
