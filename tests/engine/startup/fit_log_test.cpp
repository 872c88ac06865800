// Lines the engine adds to the program's fit-log list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/engine_test_support.h"
#include "output/fit_log.h"
#include "state/analysis.h"
#include "tolv_messages.h"

namespace tolv::test {
namespace {

// The tests attach a list window to the engine, add lines with lb_print or lb_record, and check
// the text, the scroll position and the window messages that result. RecordingList stands for the
// program's list where the text matters; CountingList counts repaints and dispatched messages
// instead. The engine keeps one list handle, set by init_lbhandle, so a list has to be attached
// after init_iount and before the first line.
std::string trimmed(const std::string& s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

TEST(FitLog, ShowsAtMost159Characters) {
  init_iount();
  RecordingList list;
  list.attach();
  std::string text;
  // The letters run in order, so the comparison also shows that the cut is at the end and that
  // nothing is dropped in front.
  for (int i = 0; i < 200; ++i) text += static_cast<char>('a' + i % 26);
  lb_print(the_analysis(), text);
  ASSERT_EQ(list.lines().size(), 1u);
  EXPECT_EQ(list.lines()[0], text.substr(0, 159));
}

TEST(FitLog, ShortLineKeepsItsText) {
  init_iount();
  RecordingList list;
  list.attach();
  lb_print(the_analysis(), "Fit started");
  ASSERT_EQ(list.lines().size(), 1u);
  EXPECT_EQ(trimmed(list.lines()[0]), "Fit started");
}

TEST(FitLog, RecordOfSeveralLinesAddsEachLine) {
  init_iount();
  RecordingList list;
  list.attach();
  // The slash in the format ends the first line. I3 puts 4 in three columns, and 1P with E11.3
  // writes 0.00125 as 1.250E-03 in eleven, hence the two blanks before it.
  lb_record(the_analysis(), "(1X, \"Iteration\", I3, /, 1X, \"Variance\", 1P, E11.3)", {4, 0.00125});
  ASSERT_EQ(list.lines().size(), 2u);
  EXPECT_EQ(trimmed(list.lines()[0]), " Iteration  4");
  EXPECT_EQ(trimmed(list.lines()[1]), " Variance  1.250E-03");
}

TEST(FitLog, NewestLineIsTheLastVisibleOne) {
  struct Case {
    int lines_added;
    int32_t expected_top;
  };
  // With ten lines visible, the top index is the number of lines less ten, but not below zero: 11
  // lines give 1 and 25 give 15.
  for (const Case& c : std::initializer_list<Case>{{9, 0}, {10, 0}, {11, 1}, {25, 15}}) {
    init_iount();
    RecordingList list(10);
    list.attach();
    for (int i = 0; i < c.lines_added; ++i) lb_print(the_analysis(), "line " + std::to_string(i));
    // The list scrolls only once it holds more lines than it shows.
    EXPECT_EQ(list.top_index(), c.expected_top) << c.lines_added << " lines";
    EXPECT_EQ(list.lines().size(), static_cast<std::size_t>(c.lines_added));
  }
}

TEST(FitLog, LastHandleGivenWins) {
  init_iount();
  RecordingList first, second;
  first.attach();
  second.attach();
  lb_print(the_analysis(), "to the second list");
  EXPECT_TRUE(first.lines().empty());
  EXPECT_EQ(second.lines().size(), 1u);
}

TEST(FitLog, HandleZeroGoesNowhere) {
  init_iount();
  RecordingList list;  // registered but never handed to the engine
  int32_t none = 0, lines = 10;
  // The visible line count stays valid, so it is the zero handle alone that must keep the line
  // from being shown.
  init_lbhandle(&none, &lines);
  lb_print(the_analysis(), "lost");
  EXPECT_TRUE(list.lines().empty());
}

// A list that counts the messages dispatched to it besides the list messages.
struct CountingList {
  uint32_t handle = 0;
  std::vector<uint32_t> dispatched;
  int paints = 0;
  // Static because registration takes a plain function and a pointer; that pointer comes back as
  // self and leads to the object.
  static intptr_t proc(void* self, uint32_t message, uintptr_t, intptr_t) {
    auto* l = static_cast<CountingList*>(self);
    // Paints are counted apart, and numbers from 0x0400 up are recorded in order. Anything lower,
    // the list messages included, is answered with 0 and not recorded.
    if (message == TOLV_WM_PAINT)
      ++l->paints;
    else if (message >= 0x0400)
      l->dispatched.push_back(message);
    return 0;
  }
  // The object's own address is registered, so it must stay in place until the destructor
  // unregisters it.
  CountingList() { handle = tolv_register_window(&CountingList::proc, this); }
  ~CountingList() { tolv_unregister_window(handle); }
};

// Counts by removing: the last argument of 1 takes each message off the queue, so a second call
// would find none.
int pending_count(uint32_t handle) {
  int n = 0;
  tolv_msg m;
  while (tolv_peek_message(&m, handle, 1)) ++n;
  return n;
}

TEST(FitLog, ListHandlesItsPendingMessagesAndLeavesThemQueued) {
  init_iount();
  CountingList list;
  int32_t h = static_cast<int32_t>(list.handle), lines = 10;
  init_lbhandle(&h, &lines);
  // Four messages are posted, one more than the engine hands on, so the limit of three can be
  // seen.
  for (uint32_t m = 0x0401; m <= 0x0404; ++m) tolv_post_message(list.handle, m, 0, 0);

  lb_print(the_analysis(), "a line");

  // Looked at without removal, so the oldest one is the one handed on each
  // time, at most three times; all four are still there for the program.
  EXPECT_EQ(list.dispatched, (std::vector<uint32_t>{0x0401, 0x0401, 0x0401}));
  EXPECT_EQ(list.paints, 2) << "one repaint after the line, one after the first message";
  EXPECT_EQ(pending_count(list.handle), 4);
  // Takes the handle away from the engine before the list is destroyed at the end of the test, so
  // no later line is sent to a window that is gone.
  int32_t none = 0;
  init_lbhandle(&none, &lines);
}

TEST(FitLog, NoPendingMessageMeansOneRepaint) {
  init_iount();
  CountingList list;
  int32_t h = static_cast<int32_t>(list.handle), lines = 10;
  init_lbhandle(&h, &lines);
  lb_print(the_analysis(), "a line");
  EXPECT_TRUE(list.dispatched.empty());
  // One paint against two in the test before: the second depends on a message being handed on.
  EXPECT_EQ(list.paints, 1);
  int32_t none = 0;
  init_lbhandle(&none, &lines);
}

}  // namespace
}  // namespace tolv::test
