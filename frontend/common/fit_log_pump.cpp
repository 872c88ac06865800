/*
 * Alternates event processing with scrolling of the registered list, which is held in a QPointer
 * so that a destroyed list reads back as null.
 */
#include "common/fit_log_pump.h"

#include <algorithm>

#include <QListWidget>
#include <QPointer>

#include "yields.h"

namespace tolv::front {

namespace {

constexpr int kLinesPerPass = 5;

QPointer<QListWidget>& pumped_list() {
  static QPointer<QListWidget> list;
  return list;
}

}  // namespace

void set_pumped_fit_log(QListWidget* list) { pumped_list() = list; }

void scroll_list_down(QListWidget& list, int n) {
  const int count = list.count();
  if (count == 0) return;
  const QModelIndex top = list.indexAt(QPoint(1, 1));
  const int current = top.isValid() ? top.row() : 0;
  // Stops at the last row: with 12 rows, row 9 on top and n 5, the target is min(11, 14) = 11.
  const int target = std::min(count - 1, current + n);
  list.scrollToItem(list.item(target), QAbstractItemView::PositionAtTop);
}

void pump_fit_log(int passes) {
  for (int i = 0; i < passes; ++i) {
    desktop::do_events();
    // Looked up after every pass: the messages may have closed the log.
    if (QListWidget* list = pumped_list()) scroll_list_down(*list, kLinesPerPass);
  }
}

}  // namespace tolv::front
