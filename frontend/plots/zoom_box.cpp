/*
 * Gives the message for a refused zoom; a box without size and a successful zoom yield an empty
 * string, with nothing to report.
 */
#include "plots/zoom_box.h"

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

}  // namespace tolv::front
