// The small progress window "% Complete" (cmpltfrm): a gauge from 0 to 100
// with a status text under it, shown while a plot file is read and while a
// plot is drawn.  It sits with its lower-right corner on the screen's.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace tolv::front {

class cmpltfrm : public QWidget {
  Q_OBJECT
 public:
  cmpltfrm();

  // Gauge to 0, the status text, shown and painted.
  void start(const QString& status);
  // The gauge at PERCENT, painted at once.
  void set_gauge(int percent);
  // Gauge to 0, hidden.
  void finish();

  QProgressBar* Gauge1() const { return gauge_; }
  QLabel* Label3() const { return status_; }

 private:
  QProgressBar* gauge_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace tolv::front
