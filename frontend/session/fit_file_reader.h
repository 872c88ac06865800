// The chooser's "File Names && Fit": an analysis restored from a fit-file
// (fit_file_format.h).  The data files it names are loaded, then each data
// set's factors, active flag, data range and left-out points, the parameter
// values, the common-K choice and the global limits come back, and the main
// window opens.
//
// The whole file is checked before anything changes, and what can only be
// checked against the loaded points is checked before the analysis starts;
// a refused file leaves the program as it was (the chooser comes back, the
// engine holds no part of the refused analysis).
#pragma once

namespace tolv::front {

// True when the analysis is loaded and the main window is open; false when
// the dialog was cancelled or the file refused.
bool LoadFitFile();

}  // namespace tolv::front
