// Data files named in a list file or a fit-file that are not there.  The
// loading goes on with the files found; the user must still learn which
// names were left out, or an analysis may start with fewer data sets, or
// none, without a word.
#pragma once

#include <QStringList>

namespace tolv::front {

class Fitting;

// One fit-log line " MISSING DATA FILE :: NAME" for each of NAMES.
void log_missing_data_files(Fitting& log, const QStringList& names);

// The one message of a list file whose names were not all found: it names
// them (the first kMissingNamesShown of them; the fit log has them all) and
// says where names without a folder were looked for.  NONE_FOUND: not one
// data file was there.
void report_missing_list_files(const QStringList& names, bool none_found);

// More names would make a message box taller than the screen.
inline constexpr int kMissingNamesShown = 20;

}  // namespace tolv::front
