// The active data: the points of the active data sets, inside each set's data
// range and the global concentration limits, without the points taken out,
// numbered by active position; with each active set's factors.  Rebuilt from
// the loaded tables after every change that can change them, logged to the
// output file and the fit log, and handed to the engine (setup_data,
// put_scfactors).
#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

namespace tolv::front {

struct Module1;

// The rebuild, with its log and hand-over.
void SetupActiveData();

// The parts of the rebuild, for its callers' tests.
struct ActiveSetCut {
  int32_t lo = 0;  // first and last point number taken from the range (lo > hi: none)
  int32_t hi = -1;
};
// The data range of loaded set I (whose first record is after O) cut by the
// global limits; the set is at active position A.
ActiveSetCut cut_by_limits(const Module1& m, int i, int a, int32_t o);

// "Orig.DS#2 :: XI(2,3) [06.500000] to XI(2,120) [07.050000]".
QString range_line(const Module1& m, int i, int32_t o);

// The left-out point numbers, 20 to a line, each followed by a comma.
QStringList edited_out_lines(const std::vector<int32_t>& numbers);

}  // namespace tolv::front
