// What becomes of the plot file once the window has read it: it is kept
// under the next free numbered name (plot_000.dat, plot_001.dat, ...), or,
// when the plot is marked for discarding, moved to the temporary file, from
// which the user may still save it ("S&avePlot").
//
// All names are absolute paths in the working folder; the plot file is found
// there without regard to letter case (the engine writes "PLOT.DAT").  No
// rename replaces a file, and every failed rename or delete is reported.
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace tolv::front {

// The numbered copies: the first five characters of the plot file's base
// name padded with "_", a number of at least three digits, the extension.
struct KeptPlotNumbering {
  QString base;    // PlotFileBase: "plot_" for "plot.dat"
  int next = 0;    // PlotFileNumber: the number to try first
};

// FindPlotFileNumber: the base of NAME and the highest number among the
// copies present in WORK_DIR (0 when none).  Only names of the copies' form
// count (plot_12.dat does not).
KeptPlotNumbering FindPlotFileNumber(const QString& work_dir, const QString& name);

// The numbered name of copy NUMBER of the plot file NAME.
QString kept_copy_name(const KeptPlotNumbering& numbering, const QString& name, int number);

// Whether record 1 of a plot file carries the discard mark: exactly 81
// characters with "!" in column 81.
bool carries_discard_mark(const QByteArray& record1);

// Whether the plot is to be discarded: as the engine was last told
// (DISCARD_SENT), or, when it was never told, by the mark in record 1.  A
// kept plot whose title happens to end in "!" in column 81 stays kept.
bool plot_is_discarded(const QByteArray& record1, std::optional<bool> discard_sent);

struct PlotFilePlaces {
  QString work_dir;   // WorkDir, ending in "/"
  QString plot_file;  // PlotFileName: WorkDir & "plot.dat"
  QString temp_file;  // PlotTempFile: WorkDir & "~curvna~.tmp"
};

// The places of the store (WorkDir, PlotFileName, PlotTempFile).
PlotFilePlaces store_plot_file_places();

struct PlotDisposal {
  enum Kind { Kept, Discarded, Failed };
  Kind kind = Failed;
  QString label;  // OutFileLbl: where the plot went
  QString error;  // Failed: what went wrong, for the user
};

// KeepPlotFile's file work: moves the plot file to the temporary file
// (DISCARD, replacing a copy waiting there) or renames it to the next free
// numbered copy, advancing NUMBERING past it.  A kept plot also deletes a
// discarded one still waiting, so "S&avePlot" never offers an older plot.
PlotDisposal dispose_plot_file(const PlotFilePlaces& places, KeptPlotNumbering& numbering,
                               bool discard);

// Removes every entry that is the plot file (in any letter case); false with
// ERROR set when one could not be removed.
bool remove_plot_file(const PlotFilePlaces& places, QString* error);

// Whether the plot file exists, in any letter case.
bool plot_file_present(const PlotFilePlaces& places);

// The path of the plot file as it lies in the folder (in the engine's letter
// case, for example), or an empty text when there is none.
QString plot_file_on_disk(const PlotFilePlaces& places);

// Deletes the temporary file when it exists; false with ERROR set when it
// stays.
bool remove_temp_plot_file(const PlotFilePlaces& places, QString* error);

}  // namespace tolv::front
