// The time stamp: the date and time of an engine step, kept in the analysis
// (time_text, date_text) for the plot files and written to the output file
// or the fit log.
#pragma once

#include "output/text_sink.h"
#include "state/analysis.h"

namespace tolv {

struct LocalTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

using LocalClock = LocalTime (*)();

// The local date and time of the system clock.
LocalTime system_local_time();
// Replaces the clock the stamps read (tests fix the time this way); nullptr
// goes back to the system clock.
void set_local_clock(LocalClock clock);

// Takes the date and time into time_text ("hh:mm:ss.ss", hundredths cut) and
// date_text ("MM/DD/CCYY" and three blanks).
void take_timestamp(Analysis& a);
// Takes the stamp and writes the log stamp to an open file (the output file,
// a moments or concentration file, the deviations file): an empty line, then
// " hh:mm:ss.ss On MM/DD/CCYY   ".
void write_timestamp(Analysis& a, TextSink& out);
// Takes the stamp and adds it as a fit-log line, without the date's blanks.
void write_timestamp(Analysis& a);

}  // namespace tolv
