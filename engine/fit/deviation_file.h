// The deviations file: the one stream that stays open between engine calls.
// While saving is on, every fit with confidence limits appends its tables of
// weighted residuals to it.
#pragma once

#include <cstdio>

#include "output/text_sink.h"
#include "state/fixed_text.h"

namespace tolv {

// Writes go nowhere while the stream is not open.
struct DeviationFile : TextSink {
  bool dev_on = false;
  FileName dev_name;
  std::FILE* file = nullptr;  // open while dev_on
  long long group_start = 0;  // the file's size before the tables now written

  // Closes the stream, keeping the file; false when the close failed.
  bool close();

 protected:
  std::FILE* stream() const override { return file; }
};

struct Analysis;

// Starts saving into NAME: opens it for appending (creating it when missing),
// writes the header and notes the file in the output file.  The output file
// itself is never taken as the deviations file, and a file that cannot be
// opened leaves saving off.
void start_saving_deviations(Analysis& a, const FileName& name);
// Stops saving: closes the file, keeping it.
void stop_saving_deviations(Analysis& a);
// Around each group of tables (one fit's): the tables written since the mark
// either reach the file whole, or the file is cut back to the mark, saving
// stops and the failure is reported in the fit log and the output file.  The
// tables of earlier fits stay; no table is left cut off.
void mark_deviation_tables(Analysis& a);
void check_deviation_tables(Analysis& a);
// The header of one start of saving: stamp, output file and input files.
void write_dev_header(Analysis& a);
// An empty line and the time-stamp line, as in the output file.
void write_dev_stamp(Analysis& a);

}  // namespace tolv
