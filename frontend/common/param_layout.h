// Where each parameter lies in the parameter vectors (Params, ParamFit).
//
// The program's own limits (MaximumDS data sets, ParamsPerDS rows per data
// set, GeneralParams general parameters) come from the settings file, but the
// vectors are exchanged with the engine as whole blocks, and the engine lays
// them out with a fixed stride of 50 data sets and the general parameters
// from slot 300.  The program therefore always uses the engine's layout: a
// stride taken from the settings would put a first start without the model
// keys (15 data sets) onto other engine slots and fit the wrong parameters.
// Every part of the program finds a slot only through these functions.
//
// Slots are counted from 0 here (the engine counts the same slot from 1).
#pragma once

namespace tolv::front {

inline constexpr int kEngineSetStride = 50;      // data-set stride of the engine's layout
inline constexpr int kEngineRowsPerSet = 6;      // DeltaY, Ln A, Ln K2..Ln K5
inline constexpr int kEngineGeneralParams = 6;   // sigma, N2..N5, B
inline constexpr int kFirstGeneralSlot = kEngineRowsPerSet * kEngineSetStride;  // 300
inline constexpr int kParamSlots = 400;

// Row ROW (0 DeltaY, 1 Ln A, 2.. Ln K2 ..) of the active data set at
// position ACTIVE_POSITION (1-based).
constexpr int set_param_slot(int row, int active_position) {
  return row * kEngineSetStride + active_position - 1;
}

// A common association constant of column ROW lies in the slot of active
// position 1.
constexpr int common_k_slot(int row) { return set_param_slot(row, 1); }

// General parameter G (0 sigma, 1..4 N2..N5, 5 B).
constexpr int general_param_slot(int g) { return kFirstGeneralSlot + g; }

}  // namespace tolv::front
