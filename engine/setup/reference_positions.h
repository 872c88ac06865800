// Reference positions: the model measures each data set's positions from X0,
// the XI of the set's first point in the point table.
#pragma once

#include "output/output_file.h"
#include "state/analysis.h"

namespace tolv {

// X0(1) := XI of the first point; then each point whose set number is higher
// than any met before gives that set's X0.  Sets without a point keep theirs.
void apply_reference_positions(Analysis& a);
// One line per working data set with its X0, each followed by an empty line.
void log_reference_positions(const Analysis& a, OutputFile& out);
// What check_init does and what the model does when it is evaluated before
// check_init: the rule, its log lines and a closing line, and the reference
// positions then count as set.
void set_reference_positions(Analysis& a, OutputFile& out);

}  // namespace tolv
