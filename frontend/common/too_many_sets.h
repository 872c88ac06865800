// The refusal when more data sets are chosen than the program takes.
#pragma once

namespace tolv::front {

// "ONLY 15 Data Sets Allowed!  Maximum Number Reached." (title "Too Many
// Data Sets").
void report_too_many_sets(int maximum);

}  // namespace tolv::front
