#include "common/window_place.h"

#include <cmath>

#include <QEvent>
#include <QList>
#include <QMargins>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "twips.h"

namespace tolv::front {

namespace {

int32_t whole(double v) { return static_cast<int32_t>(std::lround(v)); }

// Twips do not map one to one onto pixels (15 twips to a pixel at 96 dpi), so
// the place last applied is kept with the window: a coordinate that still
// shows on the same pixel reads back as the twips it was given.
constexpr const char* kAppliedPlace = "tolv_applied_place";

void remember_place(QWidget* w, const WindowPlace& p) {
  w->setProperty(kAppliedPlace, QVariant::fromValue(QList<int>{p.Top, p.Left, p.Height, p.Width}));
}

// The twips of a coordinate now shown at PIXELS: the applied value when it
// still lands on those pixels, else the pixels converted.
int32_t read_back(int pixels, const QList<int>& applied, int index, int (*to_pixels)(double),
                  int (*to_twips)(int)) {
  if (applied.size() == 4 && to_pixels(applied[index]) == pixels) return applied[index];
  return to_twips(pixels);
}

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
  const QPoint at(twips_to_pixels_x(p.Left), twips_to_pixels_y(p.Top));
  // A window just shown has a native window but its frame is not known yet;
  // a plain move would then put the inside on AT and the frame above it, and
  // no later event need tell the watcher below.  The native window is asked
  // to put its frame there instead.
  if (frame.isNull() && w->testAttribute(Qt::WA_WState_Created) && w->windowHandle())
    w->windowHandle()->setFramePosition(at);
  else
    w->move(at);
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
    // A resize asked for while the frame is still unknown (just after the
    // frame position in set_outer, or by the window's own layout once shown)
    // keeps the inside where the window stands, so the frame can come around
    // it with no move or resize event to follow: the first paint tells too.
    if (t != QEvent::Move && t != QEvent::Resize && t != QEvent::Show && t != QEvent::Paint)
      return false;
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

void keep_inside(WindowPlace& p, const QRect& area) {
  if (area.isEmpty()) return;
  // 64-bit sums: a settings value near the 32-bit limit must not wrap.
  const int64_t bottom = static_cast<int64_t>(area.top()) + area.height();
  const int64_t right = static_cast<int64_t>(area.left()) + area.width();
  if (p.Height > area.height()) p.Height = area.height();
  if (p.Width > area.width()) p.Width = area.width();
  if (static_cast<int64_t>(p.Top) + p.Height > bottom) p.Top = static_cast<int32_t>(bottom - p.Height);
  if (p.Top < area.top()) p.Top = area.top();
  if (static_cast<int64_t>(p.Left) + p.Width > right) p.Left = static_cast<int32_t>(right - p.Width);
  if (p.Left < area.left()) p.Left = area.left();
}

void apply_place(QWidget* w, const WindowPlace& p) {
  remember_place(w, p);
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
  const QList<int> applied = w->property(kAppliedPlace).value<QList<int>>();
  return WindowPlace{
      read_back(origin.y(), applied, 0, twips_to_pixels_y, pixels_to_twips_y),
      read_back(origin.x(), applied, 1, twips_to_pixels_x, pixels_to_twips_x),
      read_back(normal.height() + extra_h, applied, 2, twips_to_pixels_y, pixels_to_twips_y),
      read_back(normal.width() + extra_w, applied, 3, twips_to_pixels_x, pixels_to_twips_x)};
}

}  // namespace tolv::front
