// Telling the user that the program's own lines did not reach the output
// file.  The session must go on (a message box would stop loading or a fit
// half-way), so the fit log takes the line the engine gives for its own
// failed writes; and only once for each output file name, since on a full
// disk every later group of lines fails too.
#pragma once

#include <QString>

namespace tolv::front {

// Adds " ERROR in writing output file: NAME" to the fit log, unless it was
// added for NAME before.  Without a fit log nothing is shown, and the next
// failure is reported when there is one.
void report_output_file_failure(const QString& name);

// Forgets which names were reported (a fresh program state).
void forget_output_file_failures();

}  // namespace tolv::front
