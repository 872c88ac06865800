// The start-up screen "Tolvane V1.080", shown for about two seconds while the
// program starts.
#pragma once

#include <QDialog>

namespace tolv::front {

class Splash1 : public QDialog {
  Q_OBJECT
 public:
  explicit Splash1(QWidget* parent = nullptr);
};

}  // namespace tolv::front
