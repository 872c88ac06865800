// The loop that keeps the fit log moving while a long command runs: pending
// messages run once, then the fit log's newest lines are brought into view,
// a few times over.  Loading, the active build and the fit command use it
// between their steps.
#pragma once

class QListWidget;

namespace tolv::front {

// PASSES times: lets pending messages run once and moves the fit log's top
// line five lines down.  Without a fit log only the messages run.
void pump_fit_log(int passes);

// The list the pump scrolls: the fit-log window registers its list while it
// exists (nullptr: none).
void set_pumped_fit_log(QListWidget* list);

// Moves LIST's top line N lines down, so the newest lines come into view.
void scroll_list_down(QListWidget& list, int n);

}  // namespace tolv::front
