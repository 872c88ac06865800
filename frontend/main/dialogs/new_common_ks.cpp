/*
 * Builds a fixed-size dialog from twip coordinates, with one common/separate pair of radio buttons
 * per row. All ten rows are created first; then the parameter count decides how many stay visible,
 * and the OK button and the dialog's lower edge move up to close the gap. The flags passed in are
 * kept, so chosen() can return them for the rows not offered.
 */
#include "main/dialogs/new_common_ks.h"

#include <algorithm>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "twips.h"

namespace tolv::front {

namespace {
// Design places in twips.
constexpr int kHeadTop = 120;
constexpr int kFirstRowTop = 480;
constexpr int kCaptionLeft = 240;
constexpr int kBoxLeft = 960;
constexpr int kBoxWidth = 2400;
constexpr int kBoxHeight = 360;
constexpr int kOptionWidth = 600;
constexpr int kCommonLeft = 360;     // inside the box
constexpr int kSeparateLeft = 1560;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 420;
// With ten rows this is 480 + 10 * 420 + 240 = 4920 twips, the place before any row is taken away.
constexpr int kButtonTop = kFirstRowTop + NewCommonKs::kRows * NewCommonKs::kRowPitch + 240;
}  // namespace

NewCommonKs::NewCommonKs(const std::array<int, kRows>& common_k, int params_per_ds,
                         QWidget* parent)
    : QDialog(parent), initial_(common_k) {
  setObjectName(QStringLiteral("NewCommonKs"));
  setWindowTitle(QStringLiteral("Select Common/Separate Ks"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

  auto place = [](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(desktop::twips_to_pixels_x(left), desktop::twips_to_pixels_y(top), desktop::twips_to_pixels_x(width),
                   desktop::twips_to_pixels_y(height));
  };
  auto* common_head = new QLabel(QStringLiteral("Common Ks"), this);
  // The headings are placed on the dialog but the option offsets count from the box, so kBoxLeft
  // is added: 960 + 360 - 240 = 1080.
  place(common_head, kBoxLeft + kCommonLeft - 240, kHeadTop, 1100, 300);
  auto* separate_head = new QLabel(QStringLiteral("Separate Ks"), this);
  place(separate_head, kBoxLeft + kSeparateLeft - 240, kHeadTop, 1100, 300);

  for (int r = 0; r < kRows; ++r) {
    const int top = kFirstRowTop + r * kRowPitch;
    captions_[r] = new QLabel(QStringLiteral("K%1").arg(r + 2), this);
    captions_[r]->setObjectName(QStringLiteral("Label3_%1").arg(r));
    place(captions_[r], kCaptionLeft, top, 600, kBoxHeight);
    // Each row's pair lives in its own borderless box, so the pairs form
    // separate groups.
    boxes_[r] = new QFrame(this);
    boxes_[r]->setObjectName(QStringLiteral("Picture1_%1").arg(r));
    boxes_[r]->setFrameShape(QFrame::NoFrame);
    place(boxes_[r], kBoxLeft, top, kBoxWidth, kBoxHeight);
    for (int side = 0; side < 2; ++side) {
      auto* o = new QRadioButton(boxes_[r]);
      // Even numbers are common and odd ones separate, the order common_option() and
      // separate_option() rely on; row 3 has 6 and 7.
      o->setObjectName(QStringLiteral("Option1_%1").arg(2 * r + side));
      place(o, side == 0 ? kCommonLeft : kSeparateLeft, 0, kOptionWidth, kBoxHeight);
      options_[2 * r + side] = o;
    }
  }
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("IsDone"));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  // Offer Ln K2 .. the last per-set row; the rows beyond are taken away and
  // the dialog shrinks by their height.
  rows_shown_ = std::clamp(params_per_ds - 2, 0, kRows);
  // Five parameters per set show three rows, K2 to K4; two or fewer show none, twelve or more all
  // ten. A flag other than 1 checks the separate option.
  for (int r = 0; r < kRows; ++r) {
    (initial_[r] == 1 ? common_option(r) : separate_option(r))->setChecked(true);
    const bool shown = r < rows_shown_;
    captions_[r]->setVisible(shown);
    captions_[r]->setEnabled(shown);
    boxes_[r]->setVisible(shown);
    boxes_[r]->setEnabled(shown);
  }
  // Must agree with rows_shown_: five parameters hide 7 * 420 = 2940 twips, which puts the button
  // at 1980, again 240 below the end of the third row, and leaves a height of 2700.
  const int shrink = std::max(0, 12 - std::max(params_per_ds, 2)) * kRowPitch;
  const int hidden = std::min(shrink, kRows * kRowPitch);
  place(ok_, (kDesignWidth - kButtonWidth) / 2, kButtonTop - hidden, kButtonWidth, kButtonHeight);
  client_height_ = kDesignHeight - hidden;
  setFixedSize(desktop::twips_to_pixels_x(kDesignWidth), desktop::twips_to_pixels_y(client_height_));
}

std::array<int, NewCommonKs::kRows> NewCommonKs::chosen() const {
  // Starting from the flags passed in leaves hidden rows exactly as they came, while shown rows
  // become 0 or 1.
  std::array<int, kRows> flags = initial_;
  for (int r = 0; r < rows_shown_; ++r) flags[r] = common_option(r)->isChecked() ? 1 : 0;
  return flags;
}

}  // namespace tolv::front
