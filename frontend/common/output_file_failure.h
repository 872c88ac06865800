// Telling the user that lines did not reach the output file.  The session
// must go on (a message box would stop loading or a fit half-way), so the
// fit log takes the line the engine gives for its own failed writes; and
// only once for each output file name, since on a full disk every later
// group of lines fails too.
//
// The fit command clears the fit log before every fit, which would wipe a
// report made since the last fit (the engine makes its one report during
// the first fit's set-up, for instance); so every report is also kept here
// until a fit takes it into its own fit log, and the fit then says once in
// a message box that the output file cannot be written.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tolv::front {

// Adds " ERROR in writing output file: NAME" to the fit log, unless it was
// added for NAME before.  Without a fit log nothing is shown, and the next
// failure is reported when there is one.
void report_output_file_failure(const QString& name);

// A line the engine added to the fit log; the engine's report of its own
// failed writes is kept like the program's.
void note_engine_fit_log_line(const QString& line);

// The first report about the output file NAME kept since the last call, as
// it stood in the fit log (empty when there is none); one says it all, and
// the program and the engine each report the same failure.  Every kept
// report is then dropped, those about other names too: a fit's log speaks
// of the fit's own output file.
QString take_output_file_report(const QString& name);

// The message box saying that the output file NAME cannot be written, shown
// once for each name.
void tell_output_file_unwritable(const QString& name, QWidget* parent);

// Forgets which names were reported and told, and every kept report (a
// fresh program state).
void forget_output_file_failures();

}  // namespace tolv::front
