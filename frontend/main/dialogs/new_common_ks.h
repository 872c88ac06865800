// The choice, per association constant, between one value common to all
// active data sets and a value for each data set.
#pragma once

#include <array>

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tolv::front {

class NewCommonKs : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kRows = 10;          // K2 .. K11
  static constexpr int kRowPitch = 420;     // twips between two rows
  static constexpr int kDesignHeight = 5640;  // client height with every row shown, twips
  static constexpr int kDesignWidth = 3600;

  // COMMON_K holds the flags of K2..K11 (index 0 is K2); PARAMS_PER_DS
  // decides how many rows are offered (Ln K2 .. the last per-set row).
  NewCommonKs(const std::array<int, kRows>& common_k, int params_per_ds,
              QWidget* parent = nullptr);

  int rows_shown() const { return rows_shown_; }
  // The flags as selected: 1 common, 0 separate; rows not shown keep theirs.
  std::array<int, kRows> chosen() const;
  // Client height in twips after the unused rows were taken away.
  int client_height_twips() const { return client_height_; }

  QRadioButton* common_option(int row) const { return options_[2 * row]; }
  QRadioButton* separate_option(int row) const { return options_[2 * row + 1]; }
  QFrame* row_box(int row) const { return boxes_[row]; }
  QPushButton* ok_button() const { return ok_; }

 private:
  std::array<int, kRows> initial_{};
  int rows_shown_ = 0;
  int client_height_ = kDesignHeight;
  std::array<QLabel*, kRows> captions_{};
  std::array<QFrame*, kRows> boxes_{};
  std::array<QRadioButton*, 2 * kRows> options_{};
  QPushButton* ok_ = nullptr;
};

}  // namespace tolv::front
