// Letting pending window messages run: one pass of the event loop that
// paints and handles posted work but takes in no user input, so a yield in
// the middle of a command cannot start another command.
#pragma once

namespace tolv::desktop {

void do_events();
void do_events(int times);
// Blocks the user-interface thread, as a plain wait does.
void sleep_ms(int ms);

}  // namespace tolv::desktop
