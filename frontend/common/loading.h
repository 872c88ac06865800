// Reading the chosen data files through the engine, one loaded data set per
// file, and starting the analysis on them.
#pragma once

#include <functional>

#include <QString>

namespace tolv::front {

struct Module1;

// Reads data sets 1..COUNT from FileNames slots 0..COUNT-1 (the fit log
// open).  Stops after the file that fills the point table, with a message
// saying how many files are used (NumDataSets and NumActiveSets follow).
void LoadDataFiles(int count);

// After the files are read: the engine starts its analysis (parvex4_5), the
// default factors come back (get_scfactors) and the active data are built.
void start_analysis();

// Hands the output-file name to the engine (init_namwr).
void hand_output_name_to_engine();

// The message for a path whose bytes do not fit the engine's name field.
void refuse_long_file_name(const QString& path);

// The message for a path with a blank at one of its ends.
void refuse_blank_ended_file_name(const QString& path);

// Whether PATH can go to the engine as it stands: it fits the engine's name
// field and has no blank at either end.  Otherwise its refusal is shown.
bool usable_file_name(const QString& path);

// Starts the engine's analysis afresh with the program's option flags: at
// start-up, and after a load that was given up half-way so that the next
// attempt finds no data of it.  The options other parts keep (the plots'
// baseline correction) follow through the sender the program's start
// registered.
void start_engine_analysis(Module1& m);
void set_engine_start_options(std::function<void()> send_options);

// The line the fit log starts with.
QString output_file_line();

}  // namespace tolv::front
