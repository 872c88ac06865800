#include "common/window_placement.h"

#include <algorithm>

#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QWidget>
#include <QWindow>

#include "twips.h"

namespace tolv::front {

namespace {

constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

WindowPlacement::FrameSource& frame_source() {
  static WindowPlacement::FrameSource source;
  return source;
}

// The program's windows share one kind of frame, so the frame last seen
// around one of them is the best guess for a window not yet framed.
std::optional<QMargins>& last_frame_seen() {
  static std::optional<QMargins> frame;
  return frame;
}

// The window system puts its frame around a window when it maps it; before
// the window is exposed, the frame Qt reports may not be there yet.
std::optional<QMargins> window_system_frame(const QWidget* w) {
  const QWindow* native = w->windowHandle();
  if (!w->isVisible() || !native || !native->isExposed()) return std::nullopt;
  const QRect frame = w->frameGeometry();
  const QRect inside = w->geometry();
  return QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
                  frame.right() - inside.right(), frame.bottom() - inside.bottom());
}

QRect in_pixels(const WindowPlace& p) {
  using namespace tolv::desktop;
  return QRect(twips_to_pixels_x(p.Left), twips_to_pixels_y(p.Top), twips_to_pixels_x(p.Width),
               twips_to_pixels_y(p.Height));
}

// Twips do not map one to one onto pixels (15 twips to a pixel at 96 dpi):
// a coordinate still on the pixel it was applied to reads back as applied.
int32_t read_back(int pixels, int applied_pixels, int32_t applied_twips, int (*to_twips)(int)) {
  return pixels == applied_pixels ? applied_twips : to_twips(pixels);
}

}  // namespace

WindowPlacement& WindowPlacement::of(QWidget* w) {
  if (auto* placement = w->findChild<WindowPlacement*>(QString(), Qt::FindDirectChildrenOnly))
    return *placement;
  return *new WindowPlacement(w);
}

void WindowPlacement::set_frame_source(FrameSource source) { frame_source() = std::move(source); }

WindowPlacement::WindowPlacement(QWidget* w) : QObject(w), w_(w) {
  const QRect inside = in_normal_state() ? w->geometry() : w->normalGeometry();
  normal_ = inside.marginsAdded(frame());
  w->installEventFilter(this);
  if (QWindow* native = w->windowHandle()) native->installEventFilter(this);
}

std::optional<QMargins> WindowPlacement::known_frame() const {
  return frame_source() ? frame_source()(w_) : window_system_frame(w_);
}

bool WindowPlacement::in_normal_state() const { return !(w_->windowState() & kNotNormal); }

QMargins WindowPlacement::frame() const {
  // A maximised window's frame (often none) says nothing of its normal one.
  if (in_normal_state())
    if (const std::optional<QMargins> known = known_frame()) return *known;
  if (own_frame_) return *own_frame_;
  return last_frame_seen().value_or(QMargins());
}

void WindowPlacement::apply(const WindowPlace& place) {
  wanted_ = place;
  restoring_ = false;
  applied_ = in_pixels(place);
  normal_ = applied_;
  const std::optional<QMargins> known = in_normal_state() ? known_frame() : std::nullopt;
  pending_ = !known;
  put_outer(applied_, known ? *known : frame());
}

void WindowPlacement::put_outer(const QRect& outer, const QMargins& frame) {
  const QRect inside = outer.marginsRemoved(frame);
  asked_ = QRect(inside.topLeft(), QSize(std::max(1, inside.width()), std::max(1, inside.height())));
  frame_used_ = frame;
  w_->setGeometry(asked_);
}

// Keeps the normal place as the window moves and resizes in its normal
// state, and makes the one correction a guessed frame may need.
void WindowPlacement::follow_window() {
  if (!in_normal_state()) return;
  const std::optional<QMargins> known = known_frame();
  if (known) {
    own_frame_ = known;
    last_frame_seen() = known;
  }
  if (pending_ && known) {
    pending_ = false;
    // The outer frame as it was meant with the guessed frame: on its place,
    // of the size the window has been given since (its own size rules may
    // have changed it), put there again with the real frame.
    const QRect meant(applied_.topLeft(), w_->geometry().marginsAdded(frame_used_).size());
    if (meant.marginsRemoved(*known) != w_->geometry()) put_outer(meant, *known);
  }
  if (!pending_) normal_ = w_->geometry().marginsAdded(frame());
}

WindowPlace WindowPlacement::place() const {
  using namespace tolv::desktop;
  return WindowPlace{read_back(normal_.top(), applied_.top(), wanted_.Top, pixels_to_twips_y),
                     read_back(normal_.left(), applied_.left(), wanted_.Left, pixels_to_twips_x),
                     read_back(normal_.height(), applied_.height(), wanted_.Height, pixels_to_twips_y),
                     read_back(normal_.width(), applied_.width(), wanted_.Width, pixels_to_twips_x)};
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched != w_) {
    // Of the native window only its exposure counts: the window system has
    // framed it by then.  Its moves reach the widget after this filter.
    if (type == QEvent::Expose) follow_window();
    return false;
  }
  if (type == QEvent::Show) {
    // Until now only the program has moved the window (the window system
    // may shift it as it frames it): a move made since the place was
    // applied stands.
    if (pending_ && w_->geometry().topLeft() != asked_.topLeft()) pending_ = false;
    // The native window exists from the first show.
    if (QWindow* native = w_->windowHandle()) native->installEventFilter(this);
  }
  if (type == QEvent::WindowStateChange) {
    // Back to normal from maximised, the window still has the geometry of
    // that state until the window system gives it its normal one; its own
    // size rules may resize it meanwhile, from the wrong place.
    const auto old_state = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    if ((old_state & (Qt::WindowMaximized | Qt::WindowFullScreen)) && in_normal_state()) restoring_ = true;
  }
  if (type == QEvent::Move || type == QEvent::Resize) {
    if (restoring_ && !event->spontaneous()) return false;
    restoring_ = false;
  }
  if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) follow_window();
  return false;
}

}  // namespace tolv::front
