// The one object that places a window on the screen.  It keeps the place
// last asked for (twips), the pixels that place was put on, and the window's
// outer rectangle in its normal state, from which the place is read back
// whatever state the window is in.
#pragma once

#include <functional>
#include <optional>

#include <QMargins>
#include <QObject>
#include <QRect>

#include "common/window_place.h"

class QWidget;

namespace tolv::front {

class WindowPlacement : public QObject {
  Q_OBJECT

 public:
  // The placement of W, made at its first use; it lives and dies with W.
  static WindowPlacement& of(QWidget* w);

  // Puts W's outer frame on PLACE.  While the window system has not yet put
  // its frame around W, the frame is guessed and corrected once, when W is
  // first shown; a later apply, or a move of W before then, cancels that.
  void apply(const WindowPlace& place);

  // W's outer frame in its normal state (neither minimised nor maximised),
  // in twips.  A coordinate that still stands on the pixels of the place
  // last applied gives back that place's twips, so a place read from the
  // settings and written again at exit stays as it was.
  WindowPlace place() const;

  // W's frame: its own once the window system has put it around W, else the
  // last frame seen around any window of the program, else none.
  QMargins frame() const;

  bool correction_pending() const { return pending_; }

  // Back to normal from maximised, before the window system has given W its
  // normal geometry: W's geometry is still the maximised one.
  bool restoring() const { return restoring_; }

  // Where the window system's frame comes from: nothing until it is known.
  // The offscreen platform frames no window, so tests put in a frame of
  // their own; null gives back the window system's.
  using FrameSource = std::function<std::optional<QMargins>(const QWidget*)>;
  static void set_frame_source(FrameSource source);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit WindowPlacement(QWidget* w);
  std::optional<QMargins> known_frame() const;
  bool in_normal_state() const;
  void put_outer(const QRect& outer, const QMargins& frame);
  void follow_window();

  QWidget* w_;
  WindowPlace wanted_{};
  QRect applied_;     // wanted_ in pixels, outer frame
  QRect asked_;       // the inside asked for, to tell a move made since
  QMargins frame_used_;  // the frame (known or guessed) that asked_ allowed for
  QRect normal_;      // outer frame in the normal state, as last known
  bool pending_ = false;
  bool restoring_ = false;  // back to normal, the normal geometry not yet given
  std::optional<QMargins> own_frame_;
};

}  // namespace tolv::front
