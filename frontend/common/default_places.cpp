#include "common/default_places.h"

#include <cmath>

namespace tolv::front {

namespace {

constexpr double kPlotShare = 0.65;      // of the screen's width and height
constexpr double kPlotMargin = 1.05;     // the plot window's width and 5 % of it
constexpr double kMainWidthShare = 0.6;  // of the screen's width

int32_t whole(double v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

// Its bottom edge on the screen's, so that it begins as low as it can:
// below a main window of three data sets at its largest on 1366 x 768.
WindowPlace default_plot_window_place(QSize screen) {
  const int32_t width = whole(kPlotShare * screen.width());
  const int32_t height = whole(kPlotShare * screen.height());
  return WindowPlace{screen.height() - height, whole(screen.width() - kPlotMargin * width), height, width};
}

WindowPlace default_main_window_place(QSize screen) {
  return WindowPlace{0, 0, default_plot_window_place(screen).Top, whole(kMainWidthShare * screen.width())};
}

WindowPlace default_fit_log_place(QSize screen) {
  const WindowPlace main = default_main_window_place(screen);
  return WindowPlace{0, main.Width, main.Height, screen.width() - main.Width};
}

}  // namespace tolv::front
