/*
 * Reads the parameter table into a full vector, or shows the refusal message and returns nothing.
 */
#include "datasets/table_values.h"

#include "dialogs.h"
#include "param_window.h"
#include "parameter_table.h"

namespace tolv::front {

std::optional<ParamVector> table_values(Param1& w) {
  Module1& m = w.store();
  const ParamTableRead read = read_param_table(m, w.cells());
  if (!read.ok()) {
    desktop::exclamation(refusal_message(m, *read.refused_slot), QStringLiteral("Parameter Entry Error"),
                         &w);
    return std::nullopt;
  }
  // Works on a copy: slots without a reading keep their stored value, and m.Params stays unchanged
  // here.
  ParamVector values = m.Params;
  for (const ParamReading& r : read.readings) values(r.slot, ParamVector::kValue) = r.value;
  return values;
}

}  // namespace tolv::front
