/*
 * Corrects a place in twips against a screen or an area, and leaves applying and reading a
 * window's place to its WindowPlacement.
 */
#include "common/window_place.h"

#include <cmath>

#include "common/window_placement.h"

namespace tolv::front {

namespace {

int32_t whole(double v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

void clamp_to_screen(WindowPlace& p, QSize screen) {
  // 64-bit sums: a settings value near the 32-bit limit must not wrap.
  const double h = screen.height();
  const double w = screen.width();
  // On a screen 10000 high, Top 9500 becomes 9000; Top -3000 with Height 2000 ends at -1000, so
  // Top becomes -1000 and the bottom edge 1000.
  if (p.Top > 0.9 * h) p.Top = whole(0.9 * h);
  if (0.1 * h > static_cast<double>(p.Top) + p.Height) p.Top = whole(0.1 * h - p.Height);
  if (p.Left > 0.9 * w) p.Left = whole(0.9 * w);
  if (0.1 * w > static_cast<double>(p.Left) + p.Width) p.Left = whole(0.1 * w - p.Width);
}

void keep_inside(WindowPlace& p, const QRect& area) {
  if (area.isEmpty()) return;
  // 64-bit sums: a settings value near the 32-bit limit must not wrap.
  const int64_t bottom = static_cast<int64_t>(area.top()) + area.height();
  // QRect::right() would be one less than this sum.
  const int64_t right = static_cast<int64_t>(area.left()) + area.width();
  // The size is cut first: once it fits, pulling the far edge in cannot push the near edge out.
  if (p.Height > area.height()) p.Height = area.height();
  if (p.Width > area.width()) p.Width = area.width();
  if (static_cast<int64_t>(p.Top) + p.Height > bottom) p.Top = static_cast<int32_t>(bottom - p.Height);
  if (p.Top < area.top()) p.Top = area.top();
  if (static_cast<int64_t>(p.Left) + p.Width > right) p.Left = static_cast<int32_t>(right - p.Width);
  if (p.Left < area.left()) p.Left = area.left();
}

void apply_place(QWidget* w, const WindowPlace& place) { WindowPlacement::of(w).apply(place); }

WindowPlace place_of(QWidget* w) { return WindowPlacement::of(w).place(); }

}  // namespace tolv::front
