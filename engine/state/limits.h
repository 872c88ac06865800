// Table sizes of the one analysis.
#pragma once

namespace tolv {

inline constexpr int kMaxPoints = 102400;   // point records; the last is GX's scratch point
inline constexpr int kPointLimit = 102399;  // points the reader lets into the table
inline constexpr int kScratchPoint = 102400;
inline constexpr int kMaxDataSets = 50;     // data sets; also the stride of the slot layout
inline constexpr int kSetTable = 99;        // entries of every per-data-set table
inline constexpr int kSlots = 400;          // parameter slots per plane
inline constexpr int kRowsPerSet = 6;       // DeltaY, Ln A, Ln K2..Ln K5
inline constexpr int kGeneralParams = 6;    // sigma1, N2..N5, B
inline constexpr int kSlotsUsed = kRowsPerSet * kMaxDataSets + kGeneralParams;  // 306
inline constexpr int kGeneralBase = 300;    // general parameter g lies in slot 300 + g
inline constexpr int kPlotListSize = 51;    // count, then at most 50 items
inline constexpr int kFitLogWidth = 160;    // a fit-log line's buffer; 159 are shown

// A caller's point or data-set count held to what the tables can take, so
// that no later loop over it reads or writes past them.  The last point
// record is the model's scratch point and never holds data.
constexpr int points_in_table(int npts) { return npts < 0 ? 0 : (npts > kPointLimit ? kPointLimit : npts); }
constexpr int sets_in_layout(int nds) { return nds < 0 ? 0 : (nds > kMaxDataSets ? kMaxDataSets : nds); }

// Slot of row K (1..6) of working data set J (1..50).
constexpr int slot_of(int k, int j) { return (k - 1) * kMaxDataSets + j; }
// Slot of general parameter G (1..6).
constexpr int general_slot(int g) { return kGeneralBase + g; }

// Slots of the general parameters by name.
inline constexpr int kSlotSigma = 301;
inline constexpr int kSlotN2 = 302;  // N(i) lies in slot 300 + i for i = 2..5
inline constexpr int kSlotB = 306;

}  // namespace tolv
