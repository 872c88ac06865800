// Twips arithmetic of the main window's parameter grid: where every cell,
// caption and scroll bar goes, how large the window may usefully become and
// how far the scroll bars move.  Everything here is whole twips and free of
// widgets, so the rules can be checked on their own; the window converts to
// pixels only when it moves a control.
//
// Positions are kept in 32-bit integers: with fifty data-set rows and a large
// font the grid is taller than the 16-bit range of the window system this
// layout was first drawn for.
#pragma once

#include <vector>

namespace tolv::front {

// Nearest whole number, halves to even (the rounding of every layout value).
int round_even(double value);

// The window's design geometry: element 0 of each control array.
namespace design {
inline constexpr int kFitLeft = 480;
inline constexpr int kFitTop = 480;
inline constexpr int kFitWidth = 180;
inline constexpr int kFitHeight = 360;
inline constexpr int kParamLeft = 732;
inline constexpr int kParamTop = 480;
inline constexpr int kParamWidth = 1212;
inline constexpr int kParamHeight = 360;
inline constexpr int kColumnCaptionLeft = 1020;
inline constexpr int kColumnCaptionTop = 160;
inline constexpr int kColumnCaptionHeight = 240;
inline constexpr int kRowCaptionLeft = 120;
inline constexpr int kRowCaptionTop = 480;
inline constexpr int kHScrollHeight = 252;
inline constexpr int kVScrollWidth = 252;
// Gap between a column caption and the first row, measured once from the
// design (480 - 160 - 240).
inline constexpr int kLabelGap = kParamTop - kColumnCaptionTop - kColumnCaptionHeight;
}  // namespace design

// Distance between two rows: one and a half value boxes.
int row_step(int box_height);
// Distance between two columns: the check box and its gap on both sides of
// the value box.
int col_step(int param_left, int fit_left, int box_width);

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// What the grid's placement depends on.
struct GridInput {
  int num_data_sets = 1;
  int params_per_ds = 6;
  int general_params = 6;
  int box_width = design::kParamWidth;
  int box_height = design::kParamHeight;
  int column_caption_height = design::kColumnCaptionHeight;
  int label_gap = design::kLabelGap;
  // Left edges of the first row's controls (they do not move with the font).
  int fit_left = design::kFitLeft;
  int param_left = design::kParamLeft;
  int row_caption_left = design::kRowCaptionLeft;
  int column_caption_top = design::kColumnCaptionTop;
};

// The unscrolled place of every grid control, by column and row; the general
// row is kept apart (the window stores it as row MaximumDS).
struct GridPlan {
  int row_step = 0;
  int col_step = 0;
  int first_row_top = 0;
  // [column][row] for the data-set rows.
  std::vector<std::vector<Rect>> fit_boxes;
  std::vector<std::vector<Rect>> value_boxes;
  std::vector<Rect> row_captions;     // by row: left and top only
  std::vector<Rect> general_fit_boxes;
  std::vector<Rect> general_value_boxes;
  int column_caption_top = 0;
  int general_caption_top = 0;
};

GridPlan plan_grid(const GridInput& in);

// Left edge of a caption of CAPTION_WIDTH centred over BOX.
int centred_left(const Rect& box, int caption_width);

struct SizeLimits {
  int min_width = 0;
  int min_height = 0;
  int max_width = 0;
  int max_height = 0;
};

// The smallest and largest useful window sizes.  FRAME_HEIGHT is the window's
// height less its client height (title bar, menu bar, border).
SizeLimits size_limits(const GridPlan& plan, const GridInput& in, int frame_height,
                       int hscroll_height = design::kHScrollHeight,
                       int vscroll_width = design::kVScrollWidth);

enum class WindowState { Normal, Minimised, Maximised };

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// The size the window is given after the user resized it to SIZE: never below
// the smallest size, and in the normal state never above the largest one; a
// size within one per cent below the largest snaps to it.
Size apply_size_limits(Size size, const SizeLimits& limits, WindowState state);

struct ScrollSteps {
  int max = 0;
  int large_change = 1;
  int small_change = 1;
};

// Range and steps of a scroll bar that shows WINDOW_EXTENT of LARGEST_EXTENT.
ScrollSteps scroll_steps(int largest_extent, int window_extent);

}  // namespace tolv::front
