// The convergence options of the fit: the confidence probability of the
// limits, the variance change that ends the iterations, and which F
// statistic the limits search uses.
#pragma once

#include <array>

#include <QDialog>

class QRadioButton;
class QPushButton;

namespace tolv::front {

struct ConvergenceOptions {
  double confidence_level = 95;  // percent
  double delta_variance = 1e-6;
  int error_stats_mode = 2;      // 1 or 2
};

class FitParam : public QDialog {
  Q_OBJECT
 public:
  static constexpr std::array<double, 3> kProbabilities{67, 95, 99};
  static constexpr std::array<double, 6> kDeltaVariances{1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9};

  explicit FitParam(const ConvergenceOptions& current, QWidget* parent = nullptr);

  // The choice as it stands (what OK stores).
  ConvergenceOptions chosen() const;

  int prob_choice() const { return prob_choice_; }
  int delvar_choice() const { return delvar_choice_; }
  int stat_choice() const { return stat_choice_; }

  QRadioButton* prob_option(int i) const { return prob_[i]; }
  QRadioButton* delvar_option(int i) const { return delvar_[i]; }
  QRadioButton* stat_option(int i) const { return stat_[i]; }
  QPushButton* ok_button() const { return ok_; }

  // Which option each group starts at for the current values.
  static int prob_index_for(double confidence_level);
  static int delvar_index_for(double delta_variance);
  static int stat_index_for(int error_stats_mode);

 private:
  std::array<QRadioButton*, 3> prob_{};
  std::array<QRadioButton*, 6> delvar_{};
  std::array<QRadioButton*, 2> stat_{};
  QPushButton* ok_ = nullptr;
  int prob_choice_ = 1;
  int delvar_choice_ = 2;
  int stat_choice_ = 1;
};

}  // namespace tolv::front
