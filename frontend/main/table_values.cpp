#include "main/table_values.h"

#include "common/number_text.h"
#include "dialogs.h"
#include "main/param_window.h"
#include "main/parameter_table.h"

namespace tolv::front {

namespace {

// Whether the cell still shows the stored value: the table shows a fitted
// value to a few digits only, and keeping what was typed over what is
// stored must not cut every untouched value down to those digits.
bool shows_stored_value(double stored, double read) {
  return read_number(format_param_value(stored)) == read;
}

}  // namespace

std::optional<ParamVector> table_values(Param1& w) {
  Module1& m = w.store();
  const ParamTableRead read = read_param_table(m, w.cells());
  if (!read.ok()) {
    desktop::exclamation(refusal_message(m, *read.refused_slot), QStringLiteral("Parameter Entry Error"),
                         &w);
    return std::nullopt;
  }
  ParamVector values = m.Params;
  for (const ParamReading& r : read.readings) {
    double& value = values(r.slot, ParamVector::kValue);
    if (!shows_stored_value(value, r.value)) value = r.value;
  }
  return values;
}

}  // namespace tolv::front
