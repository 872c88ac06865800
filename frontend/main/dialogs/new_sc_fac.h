// The speed and concentration factors of the loaded data sets: five tabs of
// ten rows, one row per loaded data set.
#pragma once

#include <array>
#include <optional>

#include <QDialog>

#include "common/data_set_pages.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tolv::front {

struct Module1;

class NewSCFac : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kRows = DataSetPages::kRows;
  static constexpr int kRowsPerTab = DataSetPages::kRowsPerTab;
  static constexpr int kTabs = DataSetPages::kTabs;

  // Shows the factors of the loaded data sets of M.
  explicit NewSCFac(Module1& m, QWidget* parent = nullptr);

  // After an accepted OK: whether any stored factor differs from the value it
  // replaced (the engine's fit and the active data are then out of date).
  bool factors_changed() const { return changed_; }

  QTabWidget* tabs() const { return tabs_; }
  QLineEdit* speed_box(int row) const { return speed_[row]; }
  QLineEdit* conc_box(int row) const { return conc_[row]; }
  QPushButton* ok_button() const { return ok_; }

  struct Refusal {
    int row = 0;
    bool speed = true;  // false: the concentration factor
    QString message;
  };
  // The first entry OK refuses, in row order, speed before concentration:
  // a text that is not a number, or a factor that is not usable
  // (common/usable_factor.h).
  std::optional<Refusal> first_refusal() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void commit();

  Module1& m_;
  int rows_shown_ = 0;
  QTabWidget* tabs_ = nullptr;
  std::array<QLabel*, kRows> labels_{};
  std::array<QLineEdit*, kRows> speed_{};
  std::array<QLineEdit*, kRows> conc_{};
  std::array<QString, kRows> shown_speed_{};
  std::array<QString, kRows> shown_conc_{};
  QPushButton* ok_ = nullptr;
  bool changed_ = false;
};

}  // namespace tolv::front
