// Where the chooser's "File Names && Fit" command hands over to the fit-file
// reader.  The fit-file module supplies fit_file_hook.cpp; the version here
// says the command is not available yet and reports failure, so the chooser
// comes back.
#pragma once

namespace tolv::front {

// Reads a fit-file and loads its data and state; true when done, false on
// any failure (cancel included).
bool LoadFitFile();

}  // namespace tolv::front
