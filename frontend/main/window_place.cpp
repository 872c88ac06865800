#include "window_place.h"

#include <cmath>

#include <QWidget>

#include "twips.h"

namespace tolv::front {

namespace {

int32_t whole(double v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

void clamp_to_screen(WindowPlace& p, QSize screen) {
  // 64-bit sums: a settings value near the 32-bit limit must not wrap.
  const double h = screen.height();
  const double w = screen.width();
  if (p.Top > 0.9 * h) p.Top = whole(0.9 * h);
  if (0.1 * h > static_cast<double>(p.Top) + p.Height) p.Top = whole(0.1 * h - p.Height);
  if (p.Left > 0.9 * w) p.Left = whole(0.9 * w);
  if (0.1 * w > static_cast<double>(p.Left) + p.Width) p.Left = whole(0.1 * w - p.Width);
}

void apply_place(QWidget* w, const WindowPlace& p) {
  using namespace tolv::desktop;
  // The place is the outer frame; the frame's own size is taken off the
  // inside once the window system has given it one.
  const QRect frame = w->frameGeometry();
  const QRect inside = w->geometry();
  const int extra_w = frame.width() - inside.width();
  const int extra_h = frame.height() - inside.height();
  w->move(twips_to_pixels_x(p.Left), twips_to_pixels_y(p.Top));
  w->resize(std::max(1, twips_to_pixels_x(p.Width) - extra_w),
            std::max(1, twips_to_pixels_y(p.Height) - extra_h));
}

WindowPlace place_of(const QWidget* w) {
  using namespace tolv::desktop;
  const QRect frame = w->frameGeometry();
  const QRect inside = w->geometry();
  QRect normal = w->isMaximized() || w->isMinimized() ? w->normalGeometry() : inside;
  if (!normal.isValid()) normal = inside;
  const int extra_w = frame.width() - inside.width();
  const int extra_h = frame.height() - inside.height();
  const QPoint origin = w->isMaximized() || w->isMinimized() ? normal.topLeft() : frame.topLeft();
  return WindowPlace{pixels_to_twips_y(origin.y()), pixels_to_twips_x(origin.x()),
                     pixels_to_twips_y(normal.height() + extra_h),
                     pixels_to_twips_x(normal.width() + extra_w)};
}

}  // namespace tolv::front
