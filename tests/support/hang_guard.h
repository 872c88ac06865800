// Ends the test program with a message if it is still inside the guarded
// scope after SECONDS: a test of a command that must not wait on a FIFO then
// fails at once instead of hanging until the test runner gives up.  The
// wait it guards against is a blocking system call on the main thread, which
// no timer of the event loop could interrupt.
#pragma once

#include <signal.h>
#include <unistd.h>

namespace tolv::test {

class HangGuard {
 public:
  explicit HangGuard(unsigned seconds) {
    struct sigaction action {};
    action.sa_handler = &HangGuard::give_up;
    ::sigaction(SIGALRM, &action, &old_);
    ::alarm(seconds);
  }
  ~HangGuard() {
    ::alarm(0);
    ::sigaction(SIGALRM, &old_, nullptr);
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  static void give_up(int) {
    static const char text[] = "FAIL: the command hung (blocked in a system call)\n";
    (void)!::write(2, text, sizeof text - 1);
    ::_exit(3);
  }
  struct sigaction old_ {};
};

}  // namespace tolv::test
