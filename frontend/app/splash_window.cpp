/*
 * Builds the start-up dialog with a title, three centred lines of text and a small drawn curve.
 * The dialog's size and position are given in twips and converted to pixels, while the picture is
 * drawn in fixed pixels. The constructor does all the work; showing and timing are left to the
 * caller.
 */
#include "app/splash_window.h"

#include <cmath>

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include "twips.h"

namespace tolv::front {

namespace {

constexpr int kWidthTwips = 5805;
constexpr int kHeightTwips = 4545;

// A small picture of an equilibrium distribution: concentration rising
// exponentially towards the cell bottom.
QPixmap distribution_picture() {
  QPixmap picture(72, 56);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::darkGray, 1));
  p.drawLine(4, 52, 68, 52);
  p.drawLine(4, 52, 4, 4);
  QPainterPath curve;
  for (int x = 0; x <= 64; ++x) {
    // Dividing by the value at x = 64 scales the curve to run from 0 to exactly 48; halfway, at x
    // = 32, it has reached only about 8.1.
    const double y = 48.0 * (std::exp(x / 20.0) - 1.0) / (std::exp(64 / 20.0) - 1.0);
    // Pixel rows count downwards, so the height is subtracted from the base line at 52; the curve
    // ends at (68, 4).
    const QPointF pt(4 + x, 52 - y);
    if (x == 0)
      curve.moveTo(pt);
    else
      curve.lineTo(pt);
  }
  p.setPen(QPen(QColor(0, 0, 192), 2));
  p.drawPath(curve);
  return picture;
}

}  // namespace

Splash1::Splash1(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Tolvane V1.080"));
  // A fixed dialog without minimise and maximise buttons or a task-bar entry.
  setWindowFlags(Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const QSize size(desktop::twips_to_pixels_x(kWidthTwips), desktop::twips_to_pixels_y(kHeightTwips));
  setFixedSize(size);

  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSize(12);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  for (const char* text : {"Tolvane V1.080  for Win95 + WinNT",
                           "Gauss-Newton Least Squares",
                           "Equilibrium Ultracentrifugation Analysis"}) {
    auto* line = new QLabel(QString::fromLatin1(text), this);
    line->setFont(font);
    line->setAlignment(Qt::AlignCenter);
    layout->addWidget(line);
    layout->addStretch();
  }
  auto* picture = new QLabel(this);
  picture->setPixmap(distribution_picture());
  layout->addWidget(picture, 0, Qt::AlignRight | Qt::AlignBottom);

  // A quarter of the free screen from the top left.
  const QSize screen = desktop::screen_size_twips();
  // On a screen 15360 twips wide the left edge is (15360 - 5805) / 4 = 2388.75 twips, which leaves
  // three quarters of the free width on the right.
  move(desktop::twips_to_pixels_x((screen.width() - kWidthTwips) / 4.0),
       desktop::twips_to_pixels_y((screen.height() - kHeightTwips) / 4.0));
}

}  // namespace tolv::front
