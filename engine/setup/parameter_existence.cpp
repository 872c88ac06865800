/*
 * Derives the IXFER flags from the number of working sets and the common-or-separate choice, and
 * lists them on request. The flags are rebuilt from scratch, so set_ixfer must follow a change to
 * nds or same_k.
 */
#include "setup/parameter_existence.h"

#include <algorithm>
#include <array>

#include "output/output_file.h"

namespace tolv {

namespace {

void mark_existing_slots(Analysis& a) {
  // The slot layout has room for 50 data sets; more cannot exist.
  const int n = std::clamp(a.files.nds, 0, kMaxDataSets);
  auto& ixfer = a.params.IXFER;
  for (int s = 1; s <= kSlots; ++s) {
    // With n = 3 this marks slots 1 to 3, 51 to 53 and the general ones; the association constants
    // stay 0 until the loop below.
    const bool exists = s <= n || (s > kMaxDataSets && s <= kMaxDataSets + n) ||
                        (s > kGeneralBase && s <= kSlotsUsed);
    ixfer(s) = exists ? 1 : 0;
  }
  for (int m = 1; m <= 4; ++m) {
    const int row = m + 2;
    if (a.params.same_k(m)) {
      // A common constant uses set 1's slot of its row, even when n is 0.
      ixfer(slot_of(row, 1)) = 1;
    } else {
      for (int j = 1; j <= n; ++j) ixfer(slot_of(row, j)) = 1;
    }
  }
}

// Six (slot, flag) pairs a line; slot numbers over 99 show as "**".
void list_existing_slots(const Analysis& a, OutputFile& out) {
  static const RecordLayout layout("(6(\" IXFER( \", I2, \")=\", I1))");
  constexpr int kPerLine = 6;
  // The 306 slots make 51 full lines, so first + 5 stays within the slots in use.
  for (int first = 1; first <= kSlotsUsed; first += kPerLine) {
    const auto& x = a.params.IXFER;
    const std::array<FormatItem, 2 * kPerLine> items{
        first,     x(first),     first + 1, x(first + 1), first + 2, x(first + 2),
        first + 3, x(first + 3), first + 4, x(first + 4), first + 5, x(first + 5)};
    out.record(layout, items);
  }
}

}  // namespace

void set_ixfer(Analysis& a) {
  OutputFile out(a);
  mark_existing_slots(a);
  if (a.options.full_output) list_existing_slots(a, out);
}

}  // namespace tolv
