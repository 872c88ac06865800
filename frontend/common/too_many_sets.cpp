/*
 * Shows an exclamation box whose number is the caller's maximum, so the text follows whatever
 * limit the caller applies.
 */
#include "common/too_many_sets.h"

#include "common/pattern_format.h"
#include "dialogs.h"

namespace tolv::front {

void report_too_many_sets(int maximum) {
  desktop::exclamation(QStringLiteral("ONLY ") + format_hash0(maximum) +
                           QStringLiteral(" Data Sets Allowed!  Maximum Number Reached."),
                       QStringLiteral("Too Many Data Sets"));
}

}  // namespace tolv::front
