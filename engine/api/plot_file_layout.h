// The layout of the plot file, the one text file through which every plot
// goes from the engine to the program's plot window.  The engine writes it
// and the program reads it, so both take the layout from here.
//
//   record 1   " " and the main title; when plots are to be discarded the
//              record is exactly 81 characters with the discard mark "!" in
//              column 81
//   record 2   " ", the subtitle in columns 2-80, the time stamp
//              "hh:mm:ss ON MM/DD/CCYY" from column 81
//   record 3   " " and the X-axis title
//   record 4   " " and the Y-axis title
//   record 5   the number of point records that follow
//   then       one record per point: x, y, z (always 0) and the code
//
// Every line ends in CR LF.  Columns count from 1, as in the record layouts.
// A code of 1..50 is a symbol of that curve (a data set or a species); the
// line codes start, continue or interrupt a line.
//
// C++ only: the engine and the program share it; the C interface of the
// engine (tolvcalc.h) does not carry it.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolv::plot_file {

// The engine writes the file under this name in the working directory; the
// program names it "plot.dat".  Both name one file: names are matched
// without regard to letter case.
inline constexpr std::string_view kEngineName = "PLOT.DAT";
inline constexpr std::string_view kProgramName = "plot.dat";

inline constexpr std::string_view kLineEnd = "\r\n";

inline constexpr int kTitleRecords = 4;  // records 1-4; record 5 is the count

// Record 1 in discard mode: a blank, 79 title characters, the mark.
inline constexpr int kDiscardTitleColumns = 79;
inline constexpr int kDiscardMarkColumn = 81;
inline constexpr int kDiscardRecordLength = kDiscardMarkColumn;
inline constexpr char kDiscardMark = '!';

// Record 2: a blank, 79 subtitle characters, the stamp.
inline constexpr int kSubtitleColumns = 79;
inline constexpr int kStampColumn = 81;
inline constexpr int kStampLength = 22;  // "hh:mm:ss ON MM/DD/CCYY"

// Codes of a point record.  The engine keeps them as signed bytes.
inline constexpr int kFirstCurveCode = 1;
inline constexpr int kLastCurveCode = 50;
inline constexpr int8_t kCodeMove = -58;  // a line starts at this point
inline constexpr int8_t kCodeDraw = -57;  // a line runs from the previous point to this one
inline constexpr int8_t kCodeGap = -56;   // a curve position without a value: draws nothing

static_assert(kDiscardRecordLength == 1 + kDiscardTitleColumns + 1);
static_assert(kStampColumn == 1 + kSubtitleColumns + 1);

}  // namespace tolv::plot_file
