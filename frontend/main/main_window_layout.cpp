/*
 * Works out the parameter grid, the window's size limits and its scroll steps from plain numbers,
 * without touching a widget. plan_grid comes first; size_limits builds on its steps and first row
 * and needs the same GridInput. Those limits then go to apply_size_limits, while scroll_steps
 * stands by itself.
 */
#include "main/main_window_layout.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace tolv::front {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int round_even(double value) {
  // nearbyint follows the current rounding mode; the program never changes it
  // from round-to-nearest-even, but make it explicit for the layout.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(value);
  std::fesetround(saved);
  return static_cast<int>(r);
}

// A box height of 19 gives 28.5 and so a step of 28; 17 gives 25.5 and so 26.
int row_step(int box_height) { return round_even(1.5 * box_height); }

// Makes the gap after a value box equal to the distance from fit box to value box. With fit_left
// 10, param_left 30 and width 60 the step is 100: the value box ends at 90 and the next fit box
// starts at 110.
int col_step(int param_left, int fit_left, int box_width) {
  return 2 * (param_left - fit_left) + box_width;
}

// A caption wider than its box gets a negative offset and overhangs both sides.
int centred_left(const Rect& box, int caption_width) {
  return box.left + round_even((box.width - caption_width) / 2.0);
}

GridPlan plan_grid(const GridInput& in) {
  GridPlan plan;
  plan.row_step = row_step(in.box_height);
  plan.col_step = col_step(in.param_left, in.fit_left, in.box_width);
  plan.column_caption_top = in.column_caption_top;
  plan.first_row_top = in.column_caption_top + in.column_caption_height + in.label_gap;

  // Negative counts become 0 here, as they would turn into huge vector sizes below.
  const int rows = std::max(0, in.num_data_sets);
  const int cols = std::max(0, in.params_per_ds);
  plan.fit_boxes.assign(cols, std::vector<Rect>(rows));
  plan.value_boxes.assign(cols, std::vector<Rect>(rows));
  plan.row_captions.assign(rows, Rect{});
  for (int r = 0; r < rows; ++r) {
    const int top = plan.first_row_top + r * plan.row_step;
    // Only the position of a caption is planned; its width and height stay 0.
    plan.row_captions[r] = Rect{in.row_caption_left, top, 0, 0};
    for (int p = 0; p < cols; ++p) {
      plan.value_boxes[p][r] =
          Rect{in.param_left + p * plan.col_step, top, in.box_width, in.box_height};
      plan.fit_boxes[p][r] = Rect{in.fit_left + p * plan.col_step, top, design::kFitWidth,
                                  design::kFitHeight};
    }
  }

  // One row is left free above the general parameters, and their caption starts a quarter step
  // into it. With first_row_top 50, a step of 30 and 2 rows, the data rows lie at 50 and 80, the
  // caption at 118 and the general boxes at 140.
  const int general_top = plan.first_row_top + (rows + 1) * plan.row_step;
  plan.general_caption_top = plan.first_row_top + round_even((rows + 0.25) * plan.row_step);
  const int gens = std::max(0, in.general_params);
  plan.general_value_boxes.assign(gens, Rect{});
  plan.general_fit_boxes.assign(gens, Rect{});
  for (int g = 0; g < gens; ++g) {
    plan.general_value_boxes[g] =
        Rect{in.param_left + g * plan.col_step, general_top, in.box_width, in.box_height};
    plan.general_fit_boxes[g] = Rect{in.fit_left + g * plan.col_step, general_top,
                                     design::kFitWidth, design::kFitHeight};
  }
  return plan;
}

SizeLimits size_limits(const GridPlan& plan, const GridInput& in, int frame_height,
                       int hscroll_height, int vscroll_width) {
  SizeLimits lim;
  // Leaves room for three rows: two steps below the first row plus one box height.
  lim.min_height = in.box_height + plan.first_row_top + 2 * plan.row_step + hscroll_height +
                   frame_height;
  lim.min_width = 2 * in.box_width + in.param_left + vscroll_width;

  // The widest row decides how wide the window may usefully be.
  const int last_column = in.params_per_ds < in.general_params ? in.general_params - 1
                                                               : in.params_per_ds - 1;
  // With no parameters of either kind last_column is -1, and the clamp keeps the width from
  // falling below the first column.
  const int last_left = in.param_left + std::max(0, last_column) * plan.col_step;
  lim.max_width = round_even(1.25 * in.box_width + last_left + vscroll_width);

  const int general_top = plan.first_row_top + (std::max(0, in.num_data_sets) + 1) * plan.row_step;
  lim.max_height =
      round_even(frame_height + general_top + 1.75 * in.box_height + hscroll_height);
  return lim;
}

// A minimised window keeps its size, and only a normal one has a maximum. That test comes last, so
// the maximum wins if it is below the minimum. Sizes just under it snap up: with a maximum of
// 1000, 995 becomes 1000 and 985 stays.
Size apply_size_limits(Size size, const SizeLimits& limits, WindowState state) {
  if (state == WindowState::Minimised) return size;
  size.height = std::max(size.height, limits.min_height);
  size.width = std::max(size.width, limits.min_width);
  if (state == WindowState::Normal) {
    if (size.height > 0.99 * limits.max_height) size.height = limits.max_height;
    if (size.width > 0.99 * limits.max_width) size.width = limits.max_width;
  }
  return size;
}

ScrollSteps scroll_steps(int largest_extent, int window_extent) {
  ScrollSteps s;
  // A window larger than the grid has nothing to scroll; the bar is hidden
  // then, and its range must not go below zero.
  s.max = std::max(0, largest_extent - window_extent);
  // A range of 20 or less keeps the default steps, and the second test prevents a division by
  // zero.
  if (s.max <= 20 || window_extent <= 0) return s;
  // An extent of 900 in a window of 300 gives max 600 and a = 4, so a large step of 150 and a
  // small one of 75. The lower bound of 1 keeps a step from rounding to 0.
  const double a = static_cast<double>(largest_extent) / window_extent + 1.0;
  s.large_change = std::max(1, round_even(s.max / a));
  s.small_change = std::max(1, round_even(s.max / (2.0 * a)));
  return s;
}

}  // namespace tolv::front
