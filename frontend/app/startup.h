// The program's start: refuse a second running copy, set the built-in
// defaults, read the settings, build the parameter names, start the engine,
// show the start-up screen, have the user create the output file and open
// the data-file chooser.
#pragma once

#include <memory>

#include <QDateTime>
#include <QSize>
#include <QString>

namespace tolv::desktop {
class SingleInstanceLock;
}

namespace tolv::front {

struct Module1;

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 8;
inline constexpr int kVersionRevision = 0;

// "1.08.0039" for version 1.8.39.
QString revision_text(int major, int minor, int revision);

// Step 7 of the start: the built-in defaults, with the window places taken
// from a screen of SCREEN twips.
void set_builtin_defaults(Module1& m, QSize screen);

// Steps 6 to 8 of the start on the primary screen: the built-in palette, the
// built-in defaults, then the settings file (its start written as NOW), with
// the window places brought onto the part of the screen windows may use.
void read_start_settings(Module1& m, const QDateTime& now);

// The name of every parameter slot, for messages: per-set rows as the
// caption, "(", the data-set position and ")" ("DeltaY(3)"), general
// parameters as their caption, each cut at 10 characters.
void BuildParamNames(Module1& m);

// Whether the whole command line, in capitals, is "F" (full engine output).
bool is_full_output_switch(const QString& command_line);

// The default printer's name, empty when there is none.
QString ReadDefaultPrinterName();

// Asks for the output file and creates it with the program title and its
// revision line.  False when the program must end (cancel, or an error, which
// has been reported).
bool GetOutfileName();

struct StartupOptions {
  QString command_line;      // the program's arguments, joined by blanks
  int splash_ms = 2000;      // how long the start-up screen stays
  int splash_yields = 100;   // message passes before the wait
};

// Runs the start.  True when the chooser is open and the program goes on;
// false when it ends here (second copy, output file cancelled or failed).
// LOCK is taken and kept for the whole run.
bool Main(const StartupOptions& options, desktop::SingleInstanceLock& lock);

}  // namespace tolv::front
