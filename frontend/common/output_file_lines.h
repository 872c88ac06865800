// The program's own lines in the output (log) file.  Each group of lines
// opens the file for appending and closes it again, so the engine's appends
// between two groups land in their place.
#pragma once

#include <QStringList>

namespace tolv::front {

// Appends LINES to the output file named in the store.  Returns false when
// the file cannot be written whole (a FIFO or a socket is not written at
// all); the fit log then tells the user, once for each output file name.
bool append_output_lines(const QStringList& lines);

}  // namespace tolv::front
