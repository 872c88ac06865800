#include "output/fit_log.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "tolv_messages.h"

namespace tolv {

void lb_print(const Analysis& a, std::string_view text) {
  const uint32_t hwnd = static_cast<uint32_t>(a.list_box.lb_hwnd);
  // The line is built in a blank-filled buffer of 160 characters whose last
  // one becomes the terminator, so at most 159 are shown.
  std::array<char, kFitLogWidth> buffer;
  buffer.fill(' ');
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), kFitLogWidth), buffer.begin());
  buffer[kFitLogWidth - 1] = '\0';

  tolv_send_message(hwnd, TOLV_LB_ADDSTRING, 0, reinterpret_cast<intptr_t>(buffer.data()));
  const intptr_t count = tolv_send_message(hwnd, TOLV_LB_GETCOUNT, 0, 0);
  if (count > a.list_box.lb_lines)
    tolv_send_message(hwnd, TOLV_LB_SETTOPINDEX, static_cast<uintptr_t>(count - a.list_box.lb_lines), 0);
  tolv_update_window(hwnd);

  // Let the list handle up to three of its own pending messages; they stay
  // queued for the program's own loop.
  for (int i = 0; i < 3; ++i) {
    tolv_msg msg;
    if (!tolv_peek_message(&msg, hwnd, 0)) break;
    tolv_translate_message(&msg);
    tolv_dispatch_message(&msg);
    if (i == 0) tolv_update_window(hwnd);
  }
}

void lb_record(const Analysis& a, std::string_view layout, std::initializer_list<FormatItem> items) {
  lb_record(a, layout, std::span<const FormatItem>(items.begin(), items.size()));
}

void lb_record(const Analysis& a, std::string_view layout, std::span<const FormatItem> items) {
  const std::string text = format_record(layout, items);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lb_print(a, std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

}  // namespace tolv
