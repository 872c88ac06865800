// The files the engine fills after the program has begun them: a dumped
// moments or concentration file and the deviations file start with the
// program's title line.
#pragma once

#include <QString>

#include "whole_file_writer.h"

namespace tolv::front {

struct Module1;

// Puts the file PATH in place whole (replacing any file of that name)
// holding the 16 characters of the program title as its one line.  A failed
// write leaves an older file of that name as it was and says why.
files::WriteOutcome create_with_title_line(const Module1& m, const QString& path);

}  // namespace tolv::front
