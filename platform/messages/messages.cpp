// The window table and the pending-message queues of the message layer.
#include "tolv_messages.h"

#include <array>
#include <cstddef>
#include <deque>
#include <map>

namespace {

struct Window {
  tolv_window_proc proc = nullptr;
  void* context = nullptr;
  // Posted messages in order of arrival; sent ones go straight to proc and do not pass through
  // here.
  std::deque<tolv_msg> pending;
};

struct Registry {
  std::map<uint32_t, Window> windows;
  uint32_t next_handle = 0x100;  // never 0, which names no window
  std::array<bool, 256> key_down{};
  tolv_key_state_hook key_hook = nullptr;
  void* key_hook_context = nullptr;
};

Registry& registry() {
  static Registry r;
  return r;
}

// The pointer survives adding or removing other windows, since map nodes do not move, but not the
// removal of this one.
Window* find(uint32_t hwnd) {
  auto& w = registry().windows;
  auto it = w.find(hwnd);
  return it == w.end() ? nullptr : &it->second;
}

}  // namespace

extern "C" {

// The counter moves on even when windows are removed, so a stale handle is not handed straight to
// the next window.
uint32_t tolv_register_window(tolv_window_proc proc, void* context) {
  Registry& r = registry();
  uint32_t handle = r.next_handle++;
  r.windows[handle] = Window{proc, context, {}};
  return handle;
}

// Messages still pending for the window go with it.
void tolv_unregister_window(uint32_t hwnd) { registry().windows.erase(hwnd); }

// Runs the procedure before returning, ahead of anything pending. A result of 0 may also mean that
// the window is unknown or has no procedure.
intptr_t tolv_send_message(uint32_t hwnd, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  Window* w = find(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(w->context, message, wparam, lparam);
}

void tolv_update_window(uint32_t hwnd) { tolv_send_message(hwnd, TOLV_WM_PAINT, 0, 0); }

void tolv_post_message(uint32_t hwnd, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (Window* w = find(hwnd)) w->pending.push_back(tolv_msg{hwnd, message, wparam, lparam});
}

// Looks only at the one window named; 0 does not stand for all windows. With remove at 0 the
// message stays in front, and the next call gives it again.
int32_t tolv_peek_message(tolv_msg* msg, uint32_t hwnd, int32_t remove) {
  Window* w = find(hwnd);
  if (!w || w->pending.empty()) return 0;
  if (msg) *msg = w->pending.front();
  if (remove) w->pending.pop_front();
  return 1;
}

void tolv_translate_message(const tolv_msg*) {}

// The handle is looked up afresh, so a message taken before its window was unregistered yields 0.
intptr_t tolv_dispatch_message(const tolv_msg* msg) {
  if (!msg) return 0;
  return tolv_send_message(msg->hwnd, msg->message, msg->wparam, msg->lparam);
}

int16_t tolv_get_async_key_state(int32_t vkey) {
  Registry& r = registry();
  bool down;
  // A hook replaces the key table entirely, also for codes outside 0 to 255, which otherwise read
  // as up.
  if (r.key_hook)
    down = r.key_hook(r.key_hook_context, vkey) != 0;
  else
    down = vkey >= 0 && vkey < 256 && r.key_down[static_cast<std::size_t>(vkey)];
  // Only the top bit is set, so a held key reads as -32768, a negative number.
  return down ? static_cast<int16_t>(0x8000) : 0;
}

void tolv_set_key_down(int32_t vkey, int32_t down) {
  if (vkey >= 0 && vkey < 256) registry().key_down[static_cast<std::size_t>(vkey)] = down != 0;
}

void tolv_set_key_state_hook(tolv_key_state_hook hook, void* context) {
  registry().key_hook = hook;
  registry().key_hook_context = context;
}

}  // extern "C"
