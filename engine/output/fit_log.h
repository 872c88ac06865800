// Lines of the program's fit-log list.  The engine knows the list only by
// the handle the program gave it (init_lbhandle); with handle 0 lines go
// nowhere.  After each line the list scrolls so the newest line is the last
// visible one, repaints, and handles a few of its own pending messages, so it
// stays live while a long engine call runs.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "format/record_format.h"
#include "state/analysis.h"

namespace tolv {

// Adds TEXT as one line; only its first 159 characters are shown.
void lb_print(const Analysis& a, std::string_view text);
// Formats a record (record_format.h) and adds each of its lines.
void lb_record(const Analysis& a, std::string_view layout, std::initializer_list<FormatItem> items);
void lb_record(const Analysis& a, std::string_view layout, std::span<const FormatItem> items);

}  // namespace tolv
