// The window-message layer: handles, sent and pending messages, key state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tolv_messages.h"

namespace {

// Tests the message layer through small windows that record what reaches them. Each window
// registers a procedure and gets a handle; sending calls the procedure at once and returns its
// answer, while posting leaves the message pending until it is peeked and dispatched. Key state is
// separate from the windows and comes from a table or, while one is set, from a hook. That state
// is shared by the whole process, so tests that change it put it back.
struct Received {
  uint32_t message;
  uintptr_t wparam;
  intptr_t lparam;
};

// A window that records what reaches it and answers with a fixed value.
struct TestWindow {
  std::vector<Received> received;
  intptr_t answer = 0;
  uint32_t handle = 0;
  // Static because the layer takes a plain function pointer; self is the address given at
  // registration.
  static intptr_t proc(void* self, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    auto* w = static_cast<TestWindow*>(self);
    w->received.push_back({message, wparam, lparam});
    return w->answer;
  }
  // The layer is given this object's address, so a TestWindow must stay where it was built. A copy
  // would share the handle, and its destructor would unregister the original.
  TestWindow() { handle = tolv_register_window(&TestWindow::proc, this); }
  ~TestWindow() { tolv_unregister_window(handle); }
};

TEST(MessageLayer, HandlesAreNonZeroAndDistinct) {
  TestWindow a, b;
  EXPECT_NE(a.handle, 0u);
  EXPECT_NE(b.handle, 0u);
  EXPECT_NE(a.handle, b.handle);
}

TEST(MessageLayer, SentMessageReachesItsWindowAndReturnsItsAnswer) {
  TestWindow a, b;
  a.answer = 42;
  EXPECT_EQ(tolv_send_message(a.handle, TOLV_LB_GETCOUNT, 7, -3), 42);
  ASSERT_EQ(a.received.size(), 1u);
  EXPECT_EQ(a.received[0].message, static_cast<uint32_t>(TOLV_LB_GETCOUNT));
  EXPECT_EQ(a.received[0].wparam, 7u);
  EXPECT_EQ(a.received[0].lparam, -3);
  EXPECT_TRUE(b.received.empty());
}

TEST(MessageLayer, HandleZeroAndUnknownHandlesGoNowhere) {
  TestWindow a;
  a.answer = 5;
  EXPECT_EQ(tolv_send_message(0, TOLV_LB_ADDSTRING, 0, 0), 0);
  EXPECT_EQ(tolv_send_message(a.handle + 1000, TOLV_LB_ADDSTRING, 0, 0), 0);
  tolv_update_window(0);
  tolv_post_message(0, 0x0401, 0, 0);
  tolv_msg m;
  // The message posted to handle 0 was dropped, not queued, so there is nothing to find.
  EXPECT_EQ(tolv_peek_message(&m, 0, 0), 0);
  EXPECT_EQ(tolv_dispatch_message(nullptr), 0);
  EXPECT_TRUE(a.received.empty());
}

TEST(MessageLayer, UpdateWindowRepaintsAtOnce) {
  TestWindow a;
  tolv_update_window(a.handle);
  ASSERT_EQ(a.received.size(), 1u);
  EXPECT_EQ(a.received[0].message, static_cast<uint32_t>(TOLV_WM_PAINT));
}

TEST(MessageLayer, PeekLooksAtTheOldestPendingMessageOfOneWindow) {
  TestWindow a, b;
  tolv_post_message(a.handle, 0x0401, 1, 0);
  tolv_post_message(a.handle, 0x0402, 2, 0);
  // Posted to the other window to show that it neither appears among a's messages nor is lost when
  // a's run out.
  tolv_post_message(b.handle, 0x0403, 3, 0);

  tolv_msg m{};
  ASSERT_EQ(tolv_peek_message(&m, a.handle, 0), 1);
  EXPECT_EQ(m.message, 0x0401u);
  ASSERT_EQ(tolv_peek_message(&m, a.handle, 0), 1);
  EXPECT_EQ(m.message, 0x0401u) << "looking does not remove";
  EXPECT_TRUE(a.received.empty()) << "posting and peeking call no procedure";

  // A last argument of 1 takes the message out, so the next call moves on to 0x0402 and the one
  // after finds nothing.
  ASSERT_EQ(tolv_peek_message(&m, a.handle, 1), 1);
  EXPECT_EQ(m.message, 0x0401u);
  ASSERT_EQ(tolv_peek_message(&m, a.handle, 1), 1);
  EXPECT_EQ(m.message, 0x0402u);
  EXPECT_EQ(tolv_peek_message(&m, a.handle, 1), 0);

  ASSERT_EQ(tolv_peek_message(&m, b.handle, 1), 1);
  EXPECT_EQ(m.message, 0x0403u);
  EXPECT_EQ(m.hwnd, b.handle);
}

TEST(MessageLayer, DispatchHandsTheMessageToItsWindow) {
  TestWindow a;
  tolv_post_message(a.handle, 0x0405, 9, 11);
  tolv_msg m{};
  // Looking with 0 is enough here, since dispatch works from the copy in m. The single message
  // received also shows that translating does not call the procedure.
  ASSERT_EQ(tolv_peek_message(&m, a.handle, 0), 1);
  tolv_translate_message(&m);
  tolv_dispatch_message(&m);
  ASSERT_EQ(a.received.size(), 1u);
  EXPECT_EQ(a.received[0].message, 0x0405u);
  EXPECT_EQ(a.received[0].wparam, 9u);
  EXPECT_EQ(a.received[0].lparam, 11);
}

TEST(MessageLayer, UnregisteredWindowGetsNothingMore) {
  auto* a = new TestWindow;
  const uint32_t h = a->handle;
  tolv_post_message(h, 0x0401, 0, 0);
  tolv_unregister_window(h);
  // Cleared so that the destructor does not unregister the same handle a second time.
  a->handle = 0;
  EXPECT_EQ(tolv_send_message(h, TOLV_LB_GETCOUNT, 0, 0), 0);
  tolv_msg m;
  EXPECT_EQ(tolv_peek_message(&m, h, 0), 0) << "its pending messages went with it";
  EXPECT_TRUE(a->received.empty());
  delete a;
}

TEST(MessageLayer, EscapeKeyStateFollowsTheProgram) {
  EXPECT_EQ(tolv_get_async_key_state(TOLV_VK_ESCAPE), 0);
  tolv_set_key_down(TOLV_VK_ESCAPE, 1);
  EXPECT_LT(tolv_get_async_key_state(TOLV_VK_ESCAPE), 0) << "top bit set while down";
  EXPECT_EQ(tolv_get_async_key_state('A'), 0);
  // Released again because the hook test below expects Escape to be up once its hook is gone.
  tolv_set_key_down(TOLV_VK_ESCAPE, 0);
  EXPECT_EQ(tolv_get_async_key_state(TOLV_VK_ESCAPE), 0);
  // Codes outside the key table are never down and do not crash.
  tolv_set_key_down(-5, 1);
  tolv_set_key_down(100000, 1);
  EXPECT_EQ(tolv_get_async_key_state(-5), 0);
  EXPECT_EQ(tolv_get_async_key_state(100000), 0);
}

// Presses Escape from the third poll on.
int32_t escape_after_two_polls(void* context, int32_t vkey) {
  // The counter belongs to the caller and counts queries for any key. Polls 1 and 2 give 0, and
  // from the third on Escape gives 1.
  int& polls = *static_cast<int*>(context);
  ++polls;
  return vkey == TOLV_VK_ESCAPE && polls > 2;
}

TEST(MessageLayer, HookAnswersKeyQueriesUntilRemoved) {
  int polls = 0;
  tolv_set_key_state_hook(&escape_after_two_polls, &polls);
  std::vector<bool> down;
  for (int i = 0; i < 4; ++i) down.push_back(tolv_get_async_key_state(TOLV_VK_ESCAPE) < 0);
  EXPECT_EQ(down, (std::vector<bool>{false, false, true, true}));
  // The hook holds the address of the local counter, so it must be removed before the test
  // returns.
  tolv_set_key_state_hook(nullptr, nullptr);
  EXPECT_EQ(tolv_get_async_key_state(TOLV_VK_ESCAPE), 0);
  // Still 4 after a fifth query, which shows that the last answer came from the table and not from
  // the hook.
  EXPECT_EQ(polls, 4);
}

}  // namespace
