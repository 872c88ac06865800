/*
 * Runs the event loop with user input held back; Qt keeps those events for a later pass that
 * admits them.
 */
#include "yields.h"

#include <QCoreApplication>
#include <QThread>

namespace tolv::desktop {

void do_events() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void do_events(int times) {
  for (int i = 0; i < times; ++i) do_events();
}

void sleep_ms(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace tolv::desktop
