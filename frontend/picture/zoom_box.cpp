/*
 * Applies a zoom's outcome to a window: only Zoomed changes the view range, NoSize passes
 * silently, and the two refusals show a message.
 */
#include "picture/zoom_box.h"

#include <QAction>

#include "dialogs.h"

namespace tolv::front {

QString zoom_refusal(ZoomResult::Outcome outcome) {
  switch (outcome) {
    case ZoomResult::SinglePoint:
      return QStringLiteral("You CANNOT Zoom Around a Single Point!");
    case ZoomResult::NoPoints:
      return QStringLiteral("There Were No Data Within the Zoom-In Box!");
    case ZoomResult::NoSize:
    case ZoomResult::Zoomed:
      break;
  }
  return {};
}

bool take_zoom(const ZoomResult& zoom, ViewRange& view, QAction* zoom_out, QWidget* parent) {
  if (zoom.outcome == ZoomResult::NoSize) return false;
  if (zoom.outcome == ZoomResult::Zoomed) {
    view = zoom.view;
    zoom_out->setEnabled(true);
  } else {
    desktop::exclamation(zoom_refusal(zoom.outcome), kZoomErrorTitle, parent);
  }
  // A refusal returns true as well, so the window redraws with its view range unchanged.
  return true;
}

}  // namespace tolv::front
