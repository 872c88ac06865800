#include "plots/dialogs/plot_dialog_style.h"

#include <QDialog>
#include <QLayout>

#include "twips.h"

namespace tolv::front {

namespace {

// A fixed single border and a caption, in pixels.
constexpr int kBorderPixels = 4;
constexpr int kCaptionPixels = 22;

}  // namespace

void use_fixed_dialog_frame(QDialog& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
}

QSize client_size_of_outer_twips(int width_twips, int height_twips) {
  return {desktop::twips_to_pixels_x(width_twips) - 2 * kBorderPixels,
          desktop::twips_to_pixels_y(height_twips) - kCaptionPixels - kBorderPixels};
}

void use_design_size(QWidget& window, int width_twips, int height_twips) {
  window.ensurePolished();
  QSize needed = client_size_of_outer_twips(width_twips, height_twips);
  if (QLayout* layout = window.layout()) {
    // The layout no longer fixes the size itself; it only keeps the window
    // from shrinking below what its contents need.
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    layout->activate();
    needed = needed.expandedTo(layout->totalSizeHint());
  }
  window.setFixedSize(needed);
}

}  // namespace tolv::front
