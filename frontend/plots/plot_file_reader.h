// The reader of the plot file into the plot tables.
//
// The four title records become the titles the window shows; the count
// record says how many point records follow; each point is four numbers
// (x, y, z, code) separated by blanks, commas or line ends, of which z is
// dropped.  The reader works on the file's bytes, apart from any window, so
// it is tested on strings.
//
// The plot is what the file holds: the point count is the number of points
// actually read (at most the 128000 entries of the tables), so a file that
// ends early is drawn with its points and never with the tail of the plot
// before it.  When the title or count records cannot be read the tables keep
// the previous plot.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

#include "plots/plot_tables.h"

namespace tolv::front {

struct PlotFileRead {
  enum Status {
    Read,        // the titles and at least one point were read
    NoData,      // the count record is below 1: titles read, no points
    Unreadable,  // the title or count records are missing: the tables are unchanged
  };
  Status status = Unreadable;
  int32_t declared = 0;  // the count record
  int32_t read = 0;      // the points read into the tables

  // Fewer points than the count record promised (and the tables could hold).
  bool truncated() const;
  // More points promised than the tables hold.
  bool over_capacity() const { return declared > kPlotEntries; }
};

// Called about ten times while the points are read, with 10, 20, ... 100.
using ReadProgress = std::function<void(int percent)>;

// The whole content of the plot file PATH, or nothing when it is missing,
// cannot be read or is no regular file (a FIFO of that name never blocks).
std::optional<QByteArray> plot_file_bytes(const QString& path);

// Reads the plot file's TEXT into T: the header line, the titles, the points
// and their count.  PlotLoaded becomes -1 after a Read and 0 after NoData;
// Unreadable changes nothing.
PlotFileRead read_plot_text(const QByteArray& text, PlotTables& t,
                            const ReadProgress& progress = {});

// What the user is told about a read that is not a plain Read, or an empty
// text for none.  PATH names the file.
QString plot_read_problem(const PlotFileRead& r, const QString& path);

// The four titles as shown, from the records as read.
QString shown_title(const QByteArray& record1);
QString shown_subtitle(const QByteArray& record2);

// The plot window's caption once a plot file has been read: the program's
// title and the plot file's path, its last 21 characters when it is longer.
QString plot_window_caption(const QString& program_title, const QString& plot_file);

}  // namespace tolv::front
