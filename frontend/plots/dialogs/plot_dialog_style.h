// The frame every plot dialog shares: a fixed border with only a close box
// (no minimise or maximise button, no resizing, no task-bar entry), and the
// design size of a plot window or dialog.
#pragma once

#include <QSize>

class QDialog;
class QWidget;

namespace tolv::front {

void use_fixed_dialog_frame(QDialog& dialog);

// The client area of a window with a fixed single border and a caption whose
// outer size is WIDTH x HEIGHT twips.
QSize client_size_of_outer_twips(int width_twips, int height_twips);

// Fixes WINDOW at its design size (outer WIDTH x HEIGHT twips), or larger
// where its contents need more in the font in use, so that no caption is cut.
void use_design_size(QWidget& window, int width_twips, int height_twips);

}  // namespace tolv::front
