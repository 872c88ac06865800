// The files the engine fills after the program has begun them: a dumped
// moments or concentration file and the deviations file start with the
// program's title line.
#pragma once

#include <QString>

namespace tolv::front {

struct Module1;

// Creates PATH (replacing any file of that name) holding the 16 characters
// of the program title as its one line.  False when it cannot be written.
bool create_with_title_line(const Module1& m, const QString& path);

}  // namespace tolv::front
