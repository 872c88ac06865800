// A window's place and size in twips (Top, Left, Height, Width), as the
// settings file keeps it, and its conversion to and from the screen.
#pragma once

#include <cstdint>

#include <QRect>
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

// Moves a window wholly inside AREA (twips; the part of the screen that
// windows may use), keeping its size unless it is larger than AREA.  An empty
// AREA leaves the place as it is.
void keep_inside(WindowPlace& place, const QRect& area);

// Moves and sizes W (its outer frame) to PLACE, through W's placement
// (window_placement.h).
void apply_place(QWidget* w, const WindowPlace& place);

// The place of W's outer frame in its normal (not minimised or maximised)
// state, whatever state W is in.  Where the window still stands on the
// pixels of the place last applied, that place's twips are given back
// unchanged, so a place read from the settings and written again at exit
// stays as it was.
WindowPlace place_of(QWidget* w);

}  // namespace tolv::front
