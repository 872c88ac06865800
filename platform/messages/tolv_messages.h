/*
 * The window-message layer shared by the engine and the program.
 *
 * The engine reports progress by adding lines to the program's fit-log list,
 * which it knows only by a 32-bit handle.  A window registers a procedure and
 * receives that handle; the engine then sends list messages to it, asks it to
 * repaint, and looks at (without removing) and dispatches the messages that
 * are pending for that one window, so the list stays live while an engine call
 * runs.  The Escape key is read through the key-state call, which the program
 * feeds from its own keyboard events (or through a hook, so that it can pump
 * its events while the engine polls).
 *
 * Handle 0 names no window: messages sent to it go nowhere and return 0.
 * Every call is for the one user-interface thread.
 */
#ifndef TOLV_MESSAGES_H
#define TOLV_MESSAGES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TOLV_PLATFORM_EXPORT __attribute__((visibility("default")))

/* List messages.  wparam/lparam as noted. */
enum {
  TOLV_LB_ADDSTRING = 0x0180,   /* lparam: const char* (NUL-terminated); returns the new index */
  TOLV_LB_GETCOUNT = 0x018B,    /* returns the number of lines */
  TOLV_LB_SETTOPINDEX = 0x0197, /* wparam: index of the line to show at the top */
  TOLV_LB_SETHORIZONTALEXTENT = 0x0194, /* wparam: scrollable width in pixels */
  TOLV_WM_PAINT = 0x000F        /* sent by tolv_update_window; repaint now */
};

/* Virtual key codes the engine asks for. */
enum { TOLV_VK_ESCAPE = 0x1B };

typedef struct tolv_msg {
  uint32_t hwnd;
  uint32_t message;
  uintptr_t wparam;
  intptr_t lparam;
} tolv_msg;

typedef intptr_t (*tolv_window_proc)(void* context, uint32_t message, uintptr_t wparam,
                                     intptr_t lparam);

/* Windows */
TOLV_PLATFORM_EXPORT uint32_t tolv_register_window(tolv_window_proc proc, void* context);
TOLV_PLATFORM_EXPORT void tolv_unregister_window(uint32_t hwnd);

/* Calls the window's procedure at once and returns its answer (0 for no window). */
TOLV_PLATFORM_EXPORT intptr_t tolv_send_message(uint32_t hwnd, uint32_t message,
                                                uintptr_t wparam, intptr_t lparam);
/* Sends TOLV_WM_PAINT to the window, so that it repaints before returning. */
TOLV_PLATFORM_EXPORT void tolv_update_window(uint32_t hwnd);

/* Pending messages, per window, in the order they were posted. */
TOLV_PLATFORM_EXPORT void tolv_post_message(uint32_t hwnd, uint32_t message, uintptr_t wparam,
                                            intptr_t lparam);
/* Looks at the oldest pending message of HWND without removing it: 1 and *msg
 * filled when there is one, else 0.  With remove non-zero it is taken off. */
TOLV_PLATFORM_EXPORT int32_t tolv_peek_message(tolv_msg* msg, uint32_t hwnd, int32_t remove);
/* Nothing to translate on this platform; kept so callers follow the usual order. */
TOLV_PLATFORM_EXPORT void tolv_translate_message(const tolv_msg* msg);
/* Hands the message to its window's procedure. */
TOLV_PLATFORM_EXPORT intptr_t tolv_dispatch_message(const tolv_msg* msg);

/* Key state.  The result has its top bit set (negative) while the key is down. */
TOLV_PLATFORM_EXPORT int16_t tolv_get_async_key_state(int32_t vkey);
TOLV_PLATFORM_EXPORT void tolv_set_key_down(int32_t vkey, int32_t down);
/* A hook, when set, answers every key-state query in place of the stored state
 * (the program uses it to take in its keyboard events while the engine polls;
 * tests use it to press a key after a number of polls).  NULL removes it. */
typedef int32_t (*tolv_key_state_hook)(void* context, int32_t vkey);
TOLV_PLATFORM_EXPORT void tolv_set_key_state_hook(tolv_key_state_hook hook, void* context);

#ifdef __cplusplus
}
#endif

#endif /* TOLV_MESSAGES_H */
