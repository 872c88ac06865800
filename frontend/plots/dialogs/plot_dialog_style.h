// The frame every plot dialog shares: a fixed border with only a close box
// (no minimise or maximise button, no resizing, no task-bar entry).
#pragma once

class QDialog;

namespace tolv::front {

void use_fixed_dialog_frame(QDialog& dialog);

}  // namespace tolv::front
