#include "common/window_place.h"

#include <cmath>

#include <QEvent>
#include <QMargins>
#include <QWidget>

#include "twips.h"

namespace tolv::front {

namespace {

int32_t whole(double v) { return static_cast<int32_t>(std::lround(v)); }

// The window system's frame around W, as far as it is known yet.
QMargins frame_margins(const QWidget* w) {
  const QRect frame = w->frameGeometry();
  const QRect inside = w->geometry();
  return QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
                  frame.right() - inside.right(), frame.bottom() - inside.bottom());
}

// Puts W's outer frame on PLACE, taking FRAME off for the inside.
void set_outer(QWidget* w, const WindowPlace& p, const QMargins& frame) {
  using namespace tolv::desktop;
  w->move(twips_to_pixels_x(p.Left), twips_to_pixels_y(p.Top));
  w->resize(std::max(1, twips_to_pixels_x(p.Width) - frame.left() - frame.right()),
            std::max(1, twips_to_pixels_y(p.Height) - frame.top() - frame.bottom()));
}

// A window is placed before it is first shown, when the window system has not
// yet put its frame around it, so the whole place goes to the inside and the
// frame comes on top.  The place written at exit is the outer frame, so the
// window would grow by its frame at every start.  This watcher puts the outer
// frame back on the place asked for as soon as the frame is known.
class PendingPlace : public QObject {
 public:
  PendingPlace(QWidget* w, const WindowPlace& place) : QObject(w), place_(place) {
    setObjectName(QString::fromLatin1(kName));
    w->installEventFilter(this);
  }
  static PendingPlace* of(QWidget* w) {
    return w->findChild<PendingPlace*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
  }
  void set_place(const WindowPlace& place) { place_ = place; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t != QEvent::Move && t != QEvent::Resize && t != QEvent::Show) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isVisible()) return false;
    const QMargins frame = frame_margins(w);
    if (frame.isNull()) return false;
    const WindowPlace place = place_;
    retire(w);
    set_outer(w, place, frame);
    return false;
  }

  // Stops watching W; the watcher goes once the event at hand is done.
  void retire(QWidget* w) {
    w->removeEventFilter(this);
    setObjectName(QString());
    deleteLater();
  }

 private:
  static constexpr const char* kName = "tolv_pending_place";
  WindowPlace place_;
};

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
  const QMargins frame = frame_margins(w);
  set_outer(w, p, frame);
  PendingPlace* pending = PendingPlace::of(w);
  if (!frame.isNull() && w->isVisible()) {
    if (pending) pending->retire(w);
    return;
  }
  // The frame is not known yet: the outer frame is corrected once it is.
  if (pending)
    pending->set_place(p);
  else
    new PendingPlace(w, p);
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
