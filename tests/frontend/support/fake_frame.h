// A window manager's frame for the offscreen platform, which frames a
// window by 2 pixels or not at all: a caption bar and thin edges as openbox
// draws them, none when maximised.  It is there once the window is shown and
// exposed, or only from when the test says that it comes.
#pragma once

#include <optional>

#include <QCoreApplication>
#include <QExposeEvent>
#include <QWidget>
#include <QWindow>

#include "common/window_placement.h"

namespace tolv::test {

class FakeFrame {
 public:
  static constexpr QMargins kNormal{1, 20, 1, 5};

  explicit FakeFrame(bool known_at_once = true) : known_(known_at_once) {
    front::WindowPlacement::set_frame_source([this](const QWidget* w) -> std::optional<QMargins> {
      if (!known_ || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed())
        return std::nullopt;
      return w->isMaximized() ? QMargins(0, 19, 0, 0) : kNormal;
    });
  }
  ~FakeFrame() { front::WindowPlacement::set_frame_source(nullptr); }
  FakeFrame(const FakeFrame&) = delete;
  FakeFrame& operator=(const FakeFrame&) = delete;

  // The frame comes around W now, as a window manager tells by an exposure.
  void comes_around(QWidget& w) {
    known_ = true;
    QExposeEvent expose(QRegion(QRect(QPoint(), w.size())));
    QCoreApplication::sendEvent(w.windowHandle(), &expose);
  }

  // W's outer frame in pixels, as this window manager would draw it.
  static QRect outer(const QWidget& w) { return w.geometry().marginsAdded(kNormal); }

 private:
  bool known_;
};

}  // namespace tolv::test
