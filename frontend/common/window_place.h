// A window's place and size in twips (Top, Left, Height, Width), as the
// settings file keeps it, and its conversion to and from the screen.
#pragma once

#include <cstdint>

#include <QSize>

class QWidget;

namespace tolv::front {

struct WindowPlace {
  int32_t Top = 0;
  int32_t Left = 0;
  int32_t Height = 0;
  int32_t Width = 0;
  bool operator==(const WindowPlace&) const = default;
};

// Pulls a window back so it reaches onto a screen of SCREEN twips: its top
// edge at most 90 % down and its left edge at most 90 % across, its bottom
// edge at least 10 % down and its right edge at least 10 % across.
void clamp_to_screen(WindowPlace& place, QSize screen);

// Moves and sizes W (its outer frame) to PLACE.
void apply_place(QWidget* w, const WindowPlace& place);

// The place of W's outer frame in its normal (not minimised or maximised)
// state.
WindowPlace place_of(const QWidget* w);

}  // namespace tolv::front
