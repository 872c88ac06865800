// How the data-set commands report what they did: lines in the fit log,
// which then scrolls so the newest lines come into view, and groups of
// lines appended to the output file.
#pragma once

#include <QStringList>

namespace tolv::front {

// Adds LINES to the fit log (when it is open), then scrolls it five lines
// down; with YIELDS > 0 that many times after letting pending messages run
// once each, so the list repaints.
void log_to_fit_log(const QStringList& lines, int yields = 0);

// Appends LINES to the output file as one group.
void log_to_output_file(const QStringList& lines);

}  // namespace tolv::front
