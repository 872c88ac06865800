// The fit command ("&Fit Data", Ctrl+F): one complete fit of the active data.
//
// It checks that something is to be fitted; before the very first fit it
// asks for the plot units and the factors and has the engine set the
// reference positions; it hands the table and the active data to the
// engine, runs the fit with its progress lines in the fit log, asks whether
// full error statistics are wanted, runs the engine a second time for the
// statistics (and the confidence limits after a YES), enables the result
// plots when the engine allows it, and brings the values and limits back
// into the table.  Escape during the fit interrupts it; the question and
// the second run are then skipped.  A fit without any point to fit is
// refused.  When the output file did not take the lines since the last fit,
// or the fit's own, the fit log of the fit says so and a message box tells
// it once for each output file.
#pragma once

#include <QString>

namespace tolv::front {

struct CommandContext;
struct Module1;

void FitIt_Click(CommandContext& c);

// The fit log's factor table line of active position A (1-based):
// " 01 1.0000E+00  2.5000E+00  ".
QString factor_line(const Module1& m, int a);

}  // namespace tolv::front
