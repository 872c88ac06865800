// "Choose Data Sets": which active data sets a data, deviation or moment plot
// shows.  OK takes the ticked rows; Plot All takes every active set whatever
// is ticked.  OK with nothing ticked, or the close box, chooses nothing.
#pragma once

#include <vector>

#include <QDialog>
#include <QStringList>

class QPushButton;

namespace tolv::front {

class DataSetPages;

class NewDSToPlot : public QDialog {
  Q_OBJECT
 public:
  // SET_NAMES: the file name of each active data set, in active order.
  explicit NewDSToPlot(const QStringList& set_names, QWidget* parent = nullptr);

  // After the dialog was accepted: the active positions to plot (1-based,
  // increasing).
  const std::vector<int>& chosen() const { return chosen_; }

  DataSetPages* pages() const { return pages_; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* plot_all_button() const { return plot_all_; }

 private:
  void take_ticked_rows();
  void take_all_rows();

  DataSetPages* pages_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* plot_all_ = nullptr;
  std::vector<int> chosen_;
};

}  // namespace tolv::front
