/*
 * Shows progress while the caller is busy in a loop of its own. Changes are painted with repaint
 * at once, since no event loop runs to do it later. Use goes start, set_gauge, finish; finish only
 * hides the window, so it can be started again.
 */
#include "plots/plot_progress.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace tolv::front {

cmpltfrm::cmpltfrm() : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("cmpltfrm"));
  setWindowTitle(QStringLiteral("% Complete"));
  auto* grid = new QGridLayout(this);
  auto* zero = new QLabel(QStringLiteral("0"), this);
  auto* hundred = new QLabel(QStringLiteral("100"), this);
  gauge_ = new QProgressBar(this);
  gauge_->setRange(0, 100);
  gauge_->setTextVisible(false);
  status_ = new QLabel(this);
  status_->setAlignment(Qt::AlignCenter);
  grid->addWidget(zero, 0, 0);
  grid->addWidget(gauge_, 0, 1);
  grid->addWidget(hundred, 0, 2);
  grid->addWidget(status_, 1, 0, 1, 3);
  // Fixed while the status is still empty, so a later text does not change the window's width.
  setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect screen = s->geometry();
    move(screen.right() - frameGeometry().width(), screen.bottom() - frameGeometry().height());
  }
}

void cmpltfrm::start(const QString& status) {
  gauge_->setValue(0);
  status_->setText(status);
  show();
  raise();
  repaint();
}

void cmpltfrm::set_gauge(int percent) {
  // QProgressBar ignores a value outside its range, so without the clamp 101 would leave the gauge
  // where it was.
  gauge_->setValue(std::clamp(percent, 0, 100));
  gauge_->repaint();
}

void cmpltfrm::finish() {
  gauge_->setValue(0);
  hide();
}

}  // namespace tolv::front
