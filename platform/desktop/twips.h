// Window places and sizes are kept in twips (1/1440 inch); the screen's
// logical resolution turns them into pixels.
#pragma once

#include <QRect>
#include <QSize>

namespace tolv::desktop {

double twips_per_pixel_x();
double twips_per_pixel_y();

// The primary screen's size in twips (width, height).
QSize screen_size_twips();

// The part of the primary screen that windows may use (the screen less its
// panels and task bars), in twips from the screen's top left corner.
QRect available_area_twips();

int twips_to_pixels_x(double twips);
int twips_to_pixels_y(double twips);
int pixels_to_twips_x(int pixels);
int pixels_to_twips_y(int pixels);

}  // namespace tolv::desktop
