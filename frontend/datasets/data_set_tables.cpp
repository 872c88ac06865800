/*
 * Keeps the per-set tables, the point table and the parameter slots in step when a data set is
 * added or removed. Removal depends on its order: the active position, the record range and the
 * active count are all derived from tables that are compacted later in the same function, so they
 * are read first and NumDataSets is lowered last.
 */
#include "datasets/data_set_tables.h"

#include <algorithm>

#include "common/data_store.h"
#include "common/param_layout.h"

namespace tolv::front {

namespace {

// The DataSetActive-style tables that compact by loaded number.
template <typename Table>
void drop_entry(Table& t, int first_index, int removed, int count) {
  // With first_index 1, removed 2 and count 4, entry 3 moves to 2 and 4 to 3, then entry 4 is
  // reset.
  for (int i = removed; i < count; ++i) t(first_index + i - 1) = t(first_index + i);
  t(first_index + count - 1) = {};
}

bool column_is_common(const Module1& m, int row) {
  return row >= 2 && row <= 5 && m.CommonK(row) != 0;
}

// The slots of active positions after A_REMOVED move down one position, in
// every row and plane.  A common constant stays in the slot of position 1.
void shift_param_slots(Module1& m, int a_removed, int num_active) {
  for (int row = 0; row < kEngineRowsPerSet; ++row) {
    // For a common row the shift starts at position 2 or later, so the shared value in position 1
    // is not overwritten. Removing position 1 of 3 copies 3 to 2 in such a row, but 2 to 1 and 3
    // to 2 in the others.
    const int from = column_is_common(m, row) ? std::max(a_removed, 2) : a_removed;
    for (int a = from; a < num_active; ++a)
      for (int plane = 0; plane < 3; ++plane)
        m.Params(set_param_slot(row, a), plane) = m.Params(set_param_slot(row, a + 1), plane);
  }
}

}  // namespace

int active_position_of(const Module1& m, int s) {
  if (s < 1 || s > m.NumDataSets || m.DataSetActive(s) != -1) return 0;
  int a = 0;
  for (int i = 1; i <= s; ++i)
    if (m.DataSetActive(i) == -1) ++a;
  return a;
}

int count_active_sets(const Module1& m) {
  int n = 0;
  for (int i = 1; i <= m.NumDataSets && i <= kMaxSets; ++i)
    if (m.DataSetActive(i) == -1) ++n;
  return n;
}

void register_added_set(Module1& m, int32_t first, const QString& path) {
  const int n = m.NumDataSets + 1;
  m.FileNames(n - 1) = path;
  record_read_set(m, n, first);
  m.SpeedFactor(n - 1) = 1.0;
  m.ConcFactor(n - 1) = 1.0;
  m.NumDataSets = n;
}

QString removal_refusal(const Module1& m, int s) {
  // An inactive set may go at any time, and so may the last loaded set.
  if (m.NumDataSets > 1 && active_position_of(m, s) != 0 && count_active_sets(m) == 1)
    return QStringLiteral("Data set ") + QString::number(s) +
           QStringLiteral(" is the only active data set.\n"
                          "Make another data set active before removing it.");
  return {};
}

void remove_set_from_tables(Module1& m, int r) {
  const int n = m.NumDataSets;
  if (r < 1 || r > n) return;

  const int a_removed = active_position_of(m, r);
  if (a_removed != 0) shift_param_slots(m, a_removed, count_active_sets(m));

  // The points of the sets after R close the gap.
  const int32_t first = first_record(m, r);
  const int32_t count = m.PointsInSet(r);
  DataPoint* points = &m.AllPoints(1);
  // The pointer counts from 0, so points + first is record first + 1. With first 10, count 5 and
  // 20 points, records 16 to 20 move to 11 to 15, and the loop below clears 16 to 20.
  std::copy(points + first + count, points + m.NumPoints, points + first);
  m.NumPoints -= count;
  for (int32_t k = m.NumPoints + 1; k <= m.NumPoints + count; ++k) m.AllPoints(k) = DataPoint{};

  // The second argument is each table's lowest index: 0 for names and factors, 1 for the rest.
  drop_entry(m.FileNames, 0, r, n);
  drop_entry(m.SpeedFactor, 0, r, n);
  drop_entry(m.ConcFactor, 0, r, n);
  drop_entry(m.PointsInSet, 1, r, n);
  drop_entry(m.RangeFirst, 1, r, n);
  drop_entry(m.RangeLast, 1, r, n);
  drop_entry(m.XiLow, 1, r, n);
  drop_entry(m.XiHigh, 1, r, n);
  drop_entry(m.DataSetActive, 1, r, n);

  m.NumDataSets = n - 1;
  if (m.NumDataSets == 1) m.DataSetActive(1) = -1;
}

}  // namespace tolv::front
