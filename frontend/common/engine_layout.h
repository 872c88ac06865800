// The program keeps its own copies of the engine's layout constants (the
// parameter vectors' stride and general slots, the sizes of the tables it
// hands over by address).  A table of the wrong size would let the engine
// write past it, so each copy is tied here to the engine's interface and a
// change on either side stops the build.
#pragma once

#include "common/data_store.h"
#include "common/param_layout.h"
#include "tolvcalc.h"

namespace tolv::front::engine_layout {

// The parameter vectors: 400 slots per plane, data sets at a stride of 50,
// six rows per data set, the six general parameters from slot 300.
static_assert(kParamSlots == TOLV_SLOTS);
static_assert(kEngineSetStride == TOLV_MAX_DS);
static_assert(kFirstGeneralSlot == 300);
static_assert(kFirstGeneralSlot + kEngineGeneralParams == TOLV_SLOTS_USED);
static_assert(kFirstGeneralSlot + kEngineGeneralParams <= kParamSlots);
static_assert(sizeof(ParamVector::items) == 3 * TOLV_SLOTS * sizeof(double));
static_assert(decltype(Module1::ParamFit)::kCount == TOLV_SLOTS);
// The four common-K flags the engine takes from CommonK(2) on.
static_assert(decltype(Module1::CommonK)::kFirst == 2 && decltype(Module1::CommonK)::kCount >= 4);

// The point tables and the per-point data-set numbers.
static_assert(kPointRecords == TOLV_MAX_POINTS && kPointLimit == TOLV_POINT_LIMIT);
static_assert(decltype(Module1::AllPoints)::kCount == TOLV_MAX_POINTS);
static_assert(decltype(Module1::FitPoints)::kCount == TOLV_MAX_POINTS);
static_assert(decltype(Module1::FitPointSet)::kCount == TOLV_MAX_POINTS);

// The per-data-set tables: the loaded sets, and the factor tables of 99.
static_assert(kMaxSets == TOLV_MAX_DS);
static_assert(decltype(Module1::ActiveSetOrigin)::kCount == TOLV_MAX_DS);
static_assert(decltype(Module1::SpeedFactor)::kCount == TOLV_SET_TABLE);
static_assert(decltype(Module1::ConcFactor)::kCount == TOLV_SET_TABLE);
static_assert(decltype(Module1::SpeedFactorAct)::kCount == TOLV_SET_TABLE);
static_assert(decltype(Module1::ConcFactorAct)::kCount == TOLV_SET_TABLE);

// The one file-name field.
static_assert(kNameLength == TOLV_NAME_LEN);
static_assert(sizeof(EngineNameField::chars) == TOLV_NAME_LEN);

}  // namespace tolv::front::engine_layout
